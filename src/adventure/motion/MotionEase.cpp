/*
 * Holds the arithmetic the two-state movers share. A leg passes its parameter through the ease,
 * advances it by the scaled step and, once it reaches 1, asks here whether another leg follows.
 */
#include "adventure/motion/MotionEase.h"

#include "engine/scene/scene_event.h"
#include "engine/scene/time.h"
#include "gameplay/LevelParameters.h"

#include <algorithm>

namespace fm {

float smoothstep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // At t = 0.25 this gives 0.0625 × 2.5 = 0.15625, and at 0.5 exactly half.
    return t * t * (3 - 2 * t);
}

float levelTimeScale(eng::World& world) {
    const LevelParameters* level = LevelParameters::instance(world);
    return level ? level->m_timeScale : 1.0f;
}

LegEnd legEndFor(int loopMode, int finishedIndex) {
    switch (loopMode) {
        case 1:
            return finishedIndex == 1 ? LegEnd::Finish : LegEnd::Continue;
        case 2:
            return LegEnd::Continue;
        default:
            return LegEnd::Finish;
    }
}

float legAdvance(eng::World& world, float t, float speed) {
    return t + eng::Time::deltaTime() * speed * levelTimeScale(world);
}

bool legGoesOn(int loopMode, int& index, eng::SceneEvent& finished) {
    const int done = index;
    // Turned before the event is invoked, so a listener that starts another leg at once gets the
    // opposite target.
    index = 1 - index;
    if (legEndFor(loopMode, done) == LegEnd::Continue) return true;
    finished.invoke();
    return false;
}

}  // namespace fm
