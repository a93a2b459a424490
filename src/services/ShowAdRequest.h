// ShowAdRequest: the menu button that offers a rewarded video for coins.
#pragma once

#include "engine/scene/component.h"
#include "ui/IInputAnswer.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ShowAdRequest : public eng::Component, public IInputAnswer {
public:
    /// Asks on the yes/no box whether to watch, when a rewarded video can be shown.
    void ShowAd();
    /// Yes starts the video; its reward is paid only when it was watched to the end.
    void YesNoAnswer(bool answer) override;
    /// Pays the advertising manager's coins per video, with the coin effect.
    void VideoAdFinished();

    static void describe(eng::TypeInfo<ShowAdRequest>& t);
};

}  // namespace fm
