/*
 * Runs one endless sequence that eases the object between two rotations. start sets both ends
 * before Swing reads them, and each finished leg exchanges them.
 */
#include "adventure/motion/AutoSwing.h"

#include "adventure/motion/MotionEase.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace fm {

void AutoSwing::start() {
    fromRotation = transform().localRotation();
    // The turn is applied in the object's own frame, so with the default range the far end lies
    // 160 degrees from rest, not 80 to each side.
    toRotation =
        fromRotation * eng::math::angleAxis(static_cast<float>(angularRange), eng::math::right());
    startSequence(Swing());
}

eng::Sequence AutoSwing::Swing() {
    for (;;) {
        float t = 0;
        do {
            t = legAdvance(world(), t, speed);
            transform().setLocalRotation(
                eng::math::lerp(fromRotation, toRotation, smoothstep01(t)));
            co_await eng::Wait::fixedStep();
        } while (t < 1);
        // The way back starts from where this swing ended, toward where it began.
        toRotation = fromRotation;
        // Reads the rotation really reached, so the next leg begins without a jump.
        fromRotation = transform().localRotation();
    }
}

void AutoSwing::describe(eng::TypeInfo<AutoSwing>& t) {
    t.field("angularRange", &AutoSwing::angularRange)
        .field("speed", &AutoSwing::speed)
        .field("fromRotation", &AutoSwing::fromRotation)
        .field("toRotation", &AutoSwing::toRotation);
}

}  // namespace fm
