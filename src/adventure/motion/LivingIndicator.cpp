/*
 * Wobbles an object with an endless coroutine made of three turns and random rests. Each turn is
 * set up by aim(), which stores its two ends, and then played by turnStep() once per physics step
 * until its parameter reaches 1.
 */
#include "adventure/motion/LivingIndicator.h"

#include "base/random.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace fm {

void LivingIndicator::awake() {
    // Kept once, before the first turn; the third turn of every round aims here, so small errors
    // of the relative turns do not add up.
    originRotation = transform().rotation();
    startSequence(Moving());
}

void LivingIndicator::aim(eng::Quat target) {
    startRotation = transform().rotation();
    targetRotation = target;
}

bool LivingIndicator::turnStep(float& t, float randomPace) {
    if (t >= 1) return false;
    transform().setRotation(eng::math::lerp(startRotation, targetRotation, t));
    // With randomPace 3 the pace lies between 1 and 4 turns a second, so a turn lasts between a
    // quarter of a second and one second.
    t += eng::Time::deltaTime() * (1 + randomPace * random().value());
    return true;
}

eng::Sequence LivingIndicator::Moving() {
    const eng::Vec3 ownZ = eng::math::forward();
    for (;;) {
        aim(transform().rotation() * eng::math::angleAxis(deltaAngle, ownZ));
        for (float t = 0; turnStep(t, 3);)
            co_await eng::Wait::fixedStep();
        co_await eng::Wait::seconds(random().value());

        // Twice the angle, because the object is already tipped the other way: 30 − 60 = −30
        // degrees. Multiplying on the right turns it about its own Z axis, not the world's.
        aim(transform().rotation() * eng::math::angleAxis(-2 * deltaAngle, ownZ));
        for (float t = 0; turnStep(t, 1.5f);)
            co_await eng::Wait::fixedStep();

        aim(originRotation);
        co_await eng::Wait::seconds(random().value());
        for (float t = 0; turnStep(t, 3);)
            co_await eng::Wait::fixedStep();
        co_await eng::Wait::seconds(1 + 10 * random().value());
    }
}

void LivingIndicator::describe(eng::TypeInfo<LivingIndicator>& t) {
    t.field("deltaAngle", &LivingIndicator::deltaAngle)
        .field("originRotation", &LivingIndicator::originRotation)
        .field("startRotation", &LivingIndicator::startRotation)
        .field("targetRotation", &LivingIndicator::targetRotation);
}

}  // namespace fm
