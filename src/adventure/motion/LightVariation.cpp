/*
 * Sweeps a light's intensity up and down in an endless coroutine stepped by physics. The light is
 * looked up once at start, and each write checks the reference again, so without a light the loop
 * runs on and changes nothing.
 */
#include "adventure/motion/LightVariation.h"

#include "engine/render/light.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void LightVariation::start() {
    m_light.reset(getComponent<eng::Light>());
    if (!m_light) gameplayWarn(world(), name(), "LightVariation has no Light on its object");
    startSequence(Breathe());
}

void LightVariation::setIntensity(float from, float to, float t) {
    // A straight blend: from 1 to 5 at t = 0.25 gives 2.
    if (eng::Light* light = m_light.get()) light->intensity = from + (to - from) * t;
}

eng::Sequence LightVariation::Breathe() {
    for (;;) {
        // The loop may stop short of 1: steps of 0.3 end at t = 0.9, which is 4.6 with the
        // defaults. The fall then starts at t = 0 and sets maxLight exactly.
        for (float t = 0; t <= 1; t += eng::Time::deltaTime() * speed) {  // LightIn
            setIntensity(minLight, maxLight, t);
            co_await eng::Wait::fixedStep();
        }
        for (float t = 0; t <= 1; t += eng::Time::deltaTime() * speed) {  // LightOut
            setIntensity(maxLight, minLight, t);
            co_await eng::Wait::fixedStep();
        }
    }
}

void LightVariation::describe(eng::TypeInfo<LightVariation>& t) {
    t.field("minLight", &LightVariation::minLight)
        .field("maxLight", &LightVariation::maxLight)
        .field("speed", &LightVariation::speed)
        .field("m_light", &LightVariation::m_light);
}

}  // namespace fm
