/*
 * Lifts an object along a flattening arctangent curve from the position it had when started.
 * Gravity goes off first, and a coroutine then sets the height once per physics step.
 */
#include "adventure/motion/SmoothAppear.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <cmath>

namespace fm {

void SmoothAppear::StartAnimation() {
    initPos = transform().position();
    // Gravity would pull against the positions written by the rise. Nothing in this class turns it
    // on again; an object without a body rises just the same.
    if (auto* body = getComponent<eng::Rigidbody>()) body->setUseGravity(false);
    startSequence(Rise());
}

eng::Sequence SmoothAppear::Rise() {
    co_await eng::Wait::fixedStep();
    const eng::Vec3 from = initPos;
    for (float t = 0; t < duration;) {
        // Advanced before the write, so the last height is for the full duration. A duration of
        // zero skips the loop and its division.
        t += eng::Time::deltaTime();
        transform().setPosition(from +
                                eng::Vec3(0, amplitude * std::atan(t * speed / duration), 0));
        co_await eng::Wait::fixedStep();
    }
}

void SmoothAppear::describe(eng::TypeInfo<SmoothAppear>& t) {
    t.base<AnimController>()
        .field("speed", &SmoothAppear::speed)
        .field("duration", &SmoothAppear::duration)
        .field("amplitude", &SmoothAppear::amplitude)
        .field("initPos", &SmoothAppear::initPos);
}

}  // namespace fm
