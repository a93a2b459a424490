// LevelCoinsSetter: a random coin bonus for the level, shown as a floating text.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class HitScoreDisplay;

class LevelCoinsSetter : public eng::Component {
public:
    int coinsMax = 25;
    eng::Ref<HitScoreDisplay> coinsGainedDisplay;

    /// Adds 1 to coinsMax - 1 coins to the session and shows "+n coins".
    void start() override;

    static void describe(eng::TypeInfo<LevelCoinsSetter>& t);
};

}  // namespace fm
