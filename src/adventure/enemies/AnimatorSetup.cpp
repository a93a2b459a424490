/*
 * Passes the size of an enemy's speed, without its sign, to the animator as a damped parameter, if
 * there is one.
 */
#include "adventure/enemies/AnimatorSetup.h"

#include "engine/animation/animator.h"
#include "engine/scene/time.h"

#include <cmath>

namespace fm {

AnimatorSetup::AnimatorSetup(eng::Animator* animator) : anim(animator) {}

void AnimatorSetup::SetupMovement(float speed, float angle) {
    (void)angle;
    if (anim) anim->setFloat("Speed", std::fabs(speed), speedDampTime, eng::Time::deltaTime());
}

}  // namespace fm
