/*
 * Computes the wind at a given time and its push on an arrow. strengthAt() gives the speed,
 * velocityAt() applies the heading, and forceOn() combines the result with the arrow's velocity
 * and k_, which awake() loads, so awake() has to come before any force is asked for. Gusts depend
 * only on the time and the fields, so equal inputs repeat the same wind.
 */
#include "gameplay/Wind.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/WindSettings.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace fm {

namespace {
constexpr float kTwoPi = 6.2831853f;

// A fraction in [0, 1) from the seed and a salt, the same on every run.
float seeded(int seed, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 2654435761u ^ salt * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}
}  // namespace

void Wind::awake() {
    k_ = WindSettings::load(world().dataDir() / "settings.json").dragCoefficient;
}

float Wind::strengthAt(double time) const {
    if (mode != Mode::Gusting || gustPeriod <= 0) return strength;
    // Two sines of unrelated periods near the mean period never line up into a visible loop.
    const float p1 = gustPeriod * (0.8f + 0.4f * seeded(seed, 1));
    const float p2 = gustPeriod * (0.45f + 0.2f * seeded(seed, 2));
    const float t = static_cast<float>(std::fmod(time, 1e5));
    const float swing = 0.7f * std::sin(kTwoPi * (t / p1 + seeded(seed, 3))) +
                        0.3f * std::sin(kTwoPi * (t / p2 + seeded(seed, 4)));
    // The weights 0.7 and 0.3 keep swing within -1 to 1: strength 4 with gustSwing 0.5 varies
    // between 2 and 6. A gustSwing above 1 could go negative, hence the floor.
    return std::max(0.0f, strength * (1 + gustSwing * swing));
}

eng::Vec3 Wind::velocityAt(double time) const {
    if (!blows()) return eng::Vec3(0);
    return headingVector(direction) * strengthAt(time);
}

eng::Vec3 Wind::forceOn(eng::Vec3 arrowVelocity, double time) const {
    if (!blows()) return eng::Vec3(0);
    return crossDrag(k_, velocityAt(time), arrowVelocity);
}

eng::Vec3 Wind::crossDrag(float k, eng::Vec3 wind, eng::Vec3 arrowVelocity) {
    const eng::Vec3 relative = wind - arrowVelocity;
    const float speed = glm::length(arrowVelocity);
    if (speed < 1e-4f) return k * wind;
    const eng::Vec3 along = arrowVelocity / speed;
    // Removes the part along the flight. Wind (3, 0, 4) on an arrow at (0, 0, 50) gives relative
    // (3, 0, -46), which leaves k * (3, 0, 0).
    return k * (relative - glm::dot(relative, along) * along);
}

float Wind::predictedDrift(float k, float mass, float crossWind, float flightTime) {
    if (mass <= 0) return 0;
    return 0.5f * k * crossWind / mass * flightTime * flightTime;
}

// 0 degrees points along +z and 90 along +x.
eng::Vec3 Wind::headingVector(float degrees) {
    const float r = degrees * eng::math::kDeg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

Wind* Wind::of(eng::World& world) {
    return world.findObjectOfType<Wind>();
}

void Wind::describe(eng::TypeInfo<Wind>& t) {
    t.field("mode", &Wind::mode, {"none", "constant", "gusting"})
        .field("direction", &Wind::direction)
        .field("strength", &Wind::strength)
        .field("gustSwing", &Wind::gustSwing)
        .field("gustPeriod", &Wind::gustPeriod)
        .field("seed", &Wind::seed);
}

}  // namespace fm
