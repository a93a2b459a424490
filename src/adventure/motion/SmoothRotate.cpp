/*
 * Turns the chosen parent toward a set world orientation over a fixed time. The start angle comes
 * from this object while the result is written to the parent, and a stored handle keeps one turn
 * running at a time.
 */
#include "adventure/motion/SmoothRotate.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void SmoothRotate::start() {
    if (parent) return;
    gameplayWarn(world(), name(),
                 "Parent has not been set for " + name() + ". Will use default parent.");
    parent.reset(transform().parent());
}

void SmoothRotate::StartAnimation() {
    // Must come before the two rotations change: Turn() reads those fields on every step, so an
    // old turn left running would switch to the new ends.
    stopSequence(running_);
    initRotation = transform().rotation();
    finalRotation = eng::math::euler(finalOrientation);
    running_ = startSequence(Turn());
}

eng::Sequence SmoothRotate::Turn() {
    co_await eng::Wait::fixedStep();
    for (float t = 0; t < duration;) {
        t += eng::Time::deltaTime();
        // Looked up on each step; while there is no parent the time still runs and nothing turns.
        // With duration 2 and t = 0.5 the blend is a quarter of the way.
        if (eng::Transform* turned = parent.get())
            turned->setRotation(eng::math::lerp(initRotation, finalRotation, t / duration));
        co_await eng::Wait::fixedStep();
    }
}

void SmoothRotate::describe(eng::TypeInfo<SmoothRotate>& t) {
    t.base<AnimController>()
        .field("speed", &SmoothRotate::speed)
        .field("duration", &SmoothRotate::duration)
        .field("finalOrientation", &SmoothRotate::finalOrientation)
        .field("parent", &SmoothRotate::parent)
        .field("initRotation", &SmoothRotate::initRotation)
        .field("finalRotation", &SmoothRotate::finalRotation);
}

}  // namespace fm
