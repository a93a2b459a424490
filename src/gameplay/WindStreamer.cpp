/*
 * Swings a cloth with the wind. start() finds the level's wind once; each update() turns the whole
 * object to the wind's heading, then tilts the cloth by the droop for the current strength plus a
 * sine flutter.
 */
#include "gameplay/WindStreamer.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/Wind.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fm {

void WindStreamer::start() {
    wind_.reset(Wind::of(world()));
}

float WindStreamer::droop(float strength, float lift) {
    if (lift <= 0) return 0;
    // With a lift of 10, a wind of 5 gives 90 * (1 - 0.5) = 45 degrees.
    return 90 * (1 - std::clamp(strength / lift, 0.0f, 1.0f));
}

void WindStreamer::update() {
    eng::GameObject* c = cloth.get();
    if (!c) return;
    const Wind* wind = wind_.get();
    const double now = eng::Time::time();
    const float strength = wind ? glm::length(wind->velocityAt(now)) : 0;
    // Skipped in still air, so the streamer keeps its last heading.
    if (wind && wind->blows()) transform().setRotation(eng::math::euler(0, wind->direction, 0));
    // A stronger wind flutters faster as well as wider.
    const float share = std::clamp(strength / std::max(fullLift, 0.1f), 0.0f, 1.0f);
    // The floor of 0.1 on fullLift keeps share from dividing by zero; in still air share is 0 and
    // so is the wave.
    const float wave = flutter * share * std::sin(static_cast<float>(now) * (4 + strength));
    c->transform().setLocalRotation(eng::math::euler(droop(strength, fullLift) + wave, wave, 0));
}

void WindStreamer::describe(eng::TypeInfo<WindStreamer>& t) {
    t.field("cloth", &WindStreamer::cloth)
        .field("fullLift", &WindStreamer::fullLift)
        .field("flutter", &WindStreamer::flutter);
}

}  // namespace fm
