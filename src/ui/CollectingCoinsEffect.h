// CollectingCoinsEffect: one coin of the burst: pushed up and apart, then flown to the
// top-right corner of the screen, where it vanishes.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace eng {
class Rigidbody;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The coin falls under gravity for 1.3 s, loses its body, then accelerates to the corner.
class CollectingCoinsEffect : public eng::Component {
public:
    static constexpr eng::Vec3 kTargetViewport{0.95f, 0.95f, 5};
    static constexpr float kFallTime = 1.3f;
    static constexpr float kSpeedGain = 0.025f;

    float speed = 0.5f;
    eng::Vec3 targetdPos{0, 0, 0};
    eng::Vec3 initPos{0, 0, 0};
    eng::Ref<eng::Rigidbody> rigid;

    /// Aims at the corner of the main camera, pushes the body once and starts CoinAnimation.
    /// Done at start rather than at creation so that the body is already in the physics world.
    void start() override;

    /// Waits for the fall, drops the body, flies to targetdPos and removes the coin.
    eng::Sequence CoinAnimation();

    static void describe(eng::TypeInfo<CollectingCoinsEffect>& t);

private:
    void burstPush();
};

}  // namespace fm
