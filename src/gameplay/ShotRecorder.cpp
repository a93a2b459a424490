/*
 * Records one flight at a time into the spare of two buffers and reads back the last finished one.
 * begin() hands out a shot number that record() and end() must repeat to have any effect. end()
 * makes the spare buffer current by flipping last_, and the readers go through last_, so they keep
 * the previous flight until then.
 */
#include "gameplay/ShotRecorder.h"

#include "engine/scene/world.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace fm {

ShotRecorder::ShotRecorder() {
    buffers_[0].resize(kCapacity);
    buffers_[1].resize(kCapacity);
}

int ShotRecorder::begin(float stepSeconds) {
    const int spare = 1 - last_;
    sizes_[spare] = 0;
    steps_[spare] = stepSeconds > 0 ? stepSeconds : 0.02f;
    recording_ = true;
    return ++shot_;
}

void ShotRecorder::record(int shot, eng::Vec3 position, eng::Quat rotation) {
    const int spare = 1 - last_;
    if (!recording_ || shot != shot_ || sizes_[spare] >= kCapacity) return;
    buffers_[spare][sizes_[spare]++] = {position, rotation};
}

void ShotRecorder::end(int shot) {
    if (!recording_ || shot != shot_) return;
    recording_ = false;
    // A flight without poses leaves last_ alone, so the earlier flight stays available.
    if (sizes_[1 - last_] > 0) last_ = 1 - last_;
}

float ShotRecorder::lastShotDuration() const {
    const std::size_t n = lastShotSize();
    return n > 1 ? static_cast<float>(n - 1) * lastShotStep() : 0;
}

ShotRecorder::Pose ShotRecorder::lastShotAt(float seconds) const {
    const std::size_t n = lastShotSize();
    if (n == 0) return {};
    const float at = std::max(0.0f, seconds) / lastShotStep();
    const std::size_t i = static_cast<std::size_t>(std::floor(at));
    // Keeps i + 1 in range below, also for a single pose. With five poses 0.5 s apart, 1.25 s
    // gives at = 2.5, halfway between poses 2 and 3.
    if (i + 1 >= n) return lastShot()[n - 1];
    const Pose& a = lastShot()[i];
    const Pose& b = lastShot()[i + 1];
    const float f = at - static_cast<float>(i);
    return {a.position + (b.position - a.position) * f, glm::slerp(a.rotation, b.rotation, f)};
}

ShotRecorder& ShotRecorder::of(eng::World& world) {
    if (auto* r = world.subsystem<ShotRecorder>()) return *r;
    auto owned = std::make_unique<ShotRecorder>();
    ShotRecorder& r = *owned;
    world.addSubsystem(std::move(owned));
    return r;
}

}  // namespace fm
