/*
 * Fades one exposed mixer parameter frame by frame. `StartFade` reads the parameter's present
 * level, gives it to a `MixerFade` and writes back each level that returns, in decibels. All fades
 * of a World share one pause flag, kept in a subsystem.
 */
#include "world/FadeMixerGroup.h"

#include "engine/scene/subsystem.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fm {

namespace {
// The floor keeps `log10` away from zero: 20 x log10(0.0001) = -80 dB.
constexpr float kMinGain = 0.0001f;

// The shared pause flag lives with the World rather than in a class-wide variable.
struct FadePause final : eng::Subsystem {
    bool paused = false;
};

// Creates the flag on first use. Moving the `unique_ptr` hands over ownership but leaves the
// object where it is, so `p` stays valid.
FadePause& pauseOf(eng::World& world) {
    if (auto* p = world.subsystem<FadePause>()) return *p;
    auto owned = std::make_unique<FadePause>();
    FadePause& p = *owned;
    world.addSubsystem(std::move(owned));
    return p;
}
}  // namespace

float MixerFade::dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
float MixerFade::gainToDb(float gain) {
    return 20.0f * std::log10(gain);
}

MixerFade::MixerFade(float startDb, float duration, float targetVolume)
    : start_(dbToGain(startDb)),
      target_(std::clamp(targetVolume, kMinGain, 1.0f)),
      duration_(duration) {}

// From 0 dB towards the floor, half the duration gives a gain of about 0.5, which is -6 dB and not
// -40.
float MixerFade::advance(float dt) {
    elapsed_ += dt;
    float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    return gainToDb(start_ + (target_ - start_) * t);
}

bool FadeMixerGroup::IsPaused(eng::World& world) {
    return pauseOf(world).paused;
}
void FadeMixerGroup::SetPaused(eng::World& world, bool paused) {
    pauseOf(world).paused = paused;
}

eng::Sequence FadeMixerGroup::StartFade(eng::World& world,
                                        eng::AssetRef<eng::AudioMixer> audioMixer,
                                        std::string exposedParam, float duration,
                                        float targetVolume) {
    float startDb = 0;
    if (audioMixer) audioMixer->getFloat(exposedParam, startDb);
    MixerFade fade(startDb, duration, targetVolume);
    // Holding a reference across the waits lets a running fade see later `SetPaused` calls.
    FadePause& pause = pauseOf(world);
    while (!fade.done()) {
        // A paused frame still yields but adds no elapsed time, so the fade resumes from the level
        // it held.
        if (!pause.paused) {
            float db = fade.advance(eng::Time::deltaTime());
            if (audioMixer) audioMixer->setFloat(exposedParam, db);
        }
        co_await eng::Wait::frame();
    }
}

}  // namespace fm
