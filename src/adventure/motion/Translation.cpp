/*
 * Slides an object between two points in eased legs. Each start looks up the point named by the
 * index and launches a coroutine for that leg; at its end the shared loop rule flips the index and
 * either tells the listeners or, after a pause, starts the next one.
 */
#include "adventure/motion/Translation.h"

#include "adventure/motion/MotionEase.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void Translation::start() {
    if (_autoStart) invoke("StartAnimation", _startDelay, [this] { StartAnimation(); });
}

void Translation::StartAnimation() {
    const eng::Transform* target = _index == 0 ? _pointA.get() : _pointB.get();
    if (!target) {
        gameplayWarn(world(), name(),
                     std::string("Translation has no ") + (_index == 0 ? "_pointA" : "_pointB") +
                         ": the leg is skipped");
        // The index stays as it was and the finish event is not invoked, so a later call tries the
        // same point again.
        return;
    }
    _fromPos = transform().position();
    // Taken once per leg: a point that moves meanwhile is not followed until a leg toward it
    // starts.
    _toPos = target->position();
    startSequence(Leg());
}

eng::Sequence Translation::Leg() {
    // Local copies keep this leg's ends when another start overwrites the fields.
    const eng::Vec3 from = _fromPos;
    const eng::Vec3 to = _toPos;
    for (float t = 0; t < 1;) {
        transform().setPosition(eng::math::lerp(from, to, smoothstep01(t)));
        t = legAdvance(world(), t, _speed);
        co_await eng::Wait::fixedStep();
    }
    // In ROUND_WAY the leg to _pointA ends with index 0 and goes on; the leg to _pointB ends with
    // index 1, invokes the event and leaves the index at 0 for a new round.
    if (!legGoesOn(_loop, _index, _finishAnimEvent)) co_return;
    co_await eng::Wait::seconds(_pause);
    StartAnimation();
}

void Translation::describe(eng::TypeInfo<Translation>& t) {
    t.field("_pointA", &Translation::_pointA)
        .field("_pointB", &Translation::_pointB)
        .field("_autoStart", &Translation::_autoStart)
        .field("_startDelay", &Translation::_startDelay)
        .field("_loop", &Translation::_loop, {"ONE_WAY", "ROUND_WAY", "LOOP"})
        .field("_pause", &Translation::_pause)
        .field("_speed", &Translation::_speed)
        .field("_finishAnimEvent", &Translation::_finishAnimEvent)
        .field("_fromPos", &Translation::_fromPos)
        .field("_toPos", &Translation::_toPos)
        .field("_index", &Translation::_index)
        .method("StartAnimation", &Translation::StartAnimation);
}

}  // namespace fm
