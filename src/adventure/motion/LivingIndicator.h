// LivingIndicator: a sign that wobbles about its own Z axis at random paces, as if alive.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Tips by +`deltaAngle`, swings to −`deltaAngle`, settles back to where it began, rests 1 to
/// 11 seconds and starts over, for as long as it lives.
class LivingIndicator : public eng::Component {
public:
    float deltaAngle = 30;
    eng::Quat originRotation{1, 0, 0, 0};
    eng::Quat startRotation{1, 0, 0, 0};
    eng::Quat targetRotation{1, 0, 0, 0};

    /// Takes the rest orientation and starts wobbling.
    void awake() override;

    static void describe(eng::TypeInfo<LivingIndicator>& t);

private:
    eng::Sequence Moving();
    /// Sets the next turn from the current rotation to `target`.
    void aim(eng::Quat target);
    /// One physics step of a turn whose pace gains a fresh random part of `randomPace` each
    /// step; false once `t` has reached 1.
    bool turnStep(float& t, float randomPace);
};

}  // namespace fm
