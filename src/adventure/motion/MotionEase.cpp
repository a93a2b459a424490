#include "adventure/motion/MotionEase.h"

#include "gameplay/LevelParameters.h"

#include <algorithm>

namespace fm {

float smoothstep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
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

}  // namespace fm
