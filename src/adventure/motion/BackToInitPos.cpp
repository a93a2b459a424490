/*
 * Records the object's world pose at start and moves it back there on request. StartAnimation
 * keeps the handle of the running Return, so there is at most one at a time.
 */
#include "adventure/motion/BackToInitPos.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace fm {

void BackToInitPos::start() {
    initPos = transform().position();
    initRot = transform().rotation();
}

void BackToInitPos::StartAnimation() {
    // Without this, two returns would set the same transform in turn.
    stopSequence(running_);
    running_ = startSequence(Return());
}

eng::Sequence BackToInitPos::Return() {
    // One physics step first, so whatever last moved the object has settled.
    co_await eng::Wait::fixedStep();
    // Read after the wait, so the glide begins from the settled pose.
    const eng::Vec3 fromPos = transform().position();
    const eng::Quat fromRot = transform().rotation();
    for (float t = 0; t < 1;) {
        // At speed 2 a 0.02 second step adds 0.04, about 25 steps or half a second.
        t += eng::Time::deltaTime() * speed;
        transform().setPositionAndRotation(eng::math::lerp(fromPos, initPos, t),
                                           eng::math::lerp(fromRot, initRot, t));
        if (t < 1) co_await eng::Wait::fixedStep();
    }
    co_await eng::Wait::frame();
}

void BackToInitPos::describe(eng::TypeInfo<BackToInitPos>& t) {
    t.base<AnimController>()
        .field("speed", &BackToInitPos::speed)
        .field("initPos", &BackToInitPos::initPos)
        .field("initRot", &BackToInitPos::initRot);
}

}  // namespace fm
