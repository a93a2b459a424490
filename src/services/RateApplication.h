// RateApplication: the one-time rating prompt of the main menu, after a few arrivals there.
#pragma once

#include "engine/scene/component.h"
#include "ui/IInputAnswer.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Counts each arrival in the main menu over all runs; asks once, on the arrival after
/// PLAY_NEEDED_BEFORE_ASK, and never again whatever the answer.
class RateApplication : public eng::Component, public IInputAnswer {
public:
    int PLAY_NEEDED_BEFORE_ASK = 5;
    int _levelPlayed = 0;
    bool _hasAlreadyAsked = false;
    std::string key = "rate5StarsAsked";
    std::string keyCount = "backToMainMenuCount";

    void start() override;
    void RateApplicationClicked();
    void RateLaterClicked();
    void YesNoAnswer(bool answer) override;

    static void describe(eng::TypeInfo<RateApplication>& t);
};

}  // namespace fm
