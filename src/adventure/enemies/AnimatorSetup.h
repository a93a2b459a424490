// AnimatorSetup: feeds an enemy's movement to its animation state machine as a damped "Speed".
#pragma once

#include "engine/scene/ref.h"

namespace eng {
class Animator;
}

namespace fm {

/// A plain helper owned by EnemyAnimation; only the speed damping is used.
class AnimatorSetup {
public:
    float speedDampTime = 0.1f;
    float angularSpeedDampTime = 0.01f;
    float angleResponseTime = 0.01f;
    eng::Ref<eng::Animator> anim;

    explicit AnimatorSetup(eng::Animator* animator);

    /// "Speed" moves towards |speed| over the frame; `angle` is not used.
    void SetupMovement(float speed, float angle);
};

}  // namespace fm
