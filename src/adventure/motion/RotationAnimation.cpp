/*
 * Turns an object between two local orientations in eased legs. Starting a leg fixes its two ends
 * and launches a coroutine; when the leg ends, the shared loop rule flips the index and either
 * tells the listeners or, after a pause, starts the next leg.
 */
#include "adventure/motion/RotationAnimation.h"

#include "adventure/motion/MotionEase.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace fm {

void RotationAnimation::start() {
    if (_autoStart) invoke("StartAnimation", _startDelay, [this] { StartAnimation(); });
}

void RotationAnimation::StartAnimation() {
    // The leg begins at the actual rotation, not at the other configured end, so the object does
    // not jump when started from elsewhere.
    _fromQuat = transform().localRotation();
    _toQuat = eng::math::euler(_index == 0 ? _toRot : _fromRot);
    startSequence(Leg());
}

eng::Sequence RotationAnimation::Leg() {
    // Copied because another StartAnimation() overwrites the fields, while this leg must keep its
    // own ends.
    const eng::Quat from = _fromQuat;
    const eng::Quat to = _toQuat;
    for (float t = 0; t < 1;) {
        transform().setLocalRotation(eng::math::lerp(from, to, smoothstep01(t)));
        t = legAdvance(world(), t, _speed);
        co_await eng::Wait::fixedStep();
    }
    // The index has been flipped even when the motion stops, so in ONE_WAY mode the next outside
    // start turns back.
    if (!legGoesOn(_loop, _index, _finishAnimEvent)) co_return;
    co_await eng::Wait::seconds(_pause);
    StartAnimation();
}

void RotationAnimation::describe(eng::TypeInfo<RotationAnimation>& t) {
    t.field("_fromRot", &RotationAnimation::_fromRot)
        .field("_toRot", &RotationAnimation::_toRot)
        .field("_autoStart", &RotationAnimation::_autoStart)
        .field("_startDelay", &RotationAnimation::_startDelay)
        .field("_loop", &RotationAnimation::_loop, {"ONE_WAY", "ROUND_WAY", "LOOP"})
        .field("_pause", &RotationAnimation::_pause)
        .field("_speed", &RotationAnimation::_speed)
        .field("_finishAnimEvent", &RotationAnimation::_finishAnimEvent)
        .field("_fromQuat", &RotationAnimation::_fromQuat)
        .field("_toQuat", &RotationAnimation::_toQuat)
        .field("_index", &RotationAnimation::_index)
        .method("StartAnimation", &RotationAnimation::StartAnimation);
}

}  // namespace fm
