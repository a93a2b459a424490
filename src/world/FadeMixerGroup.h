// FadeMixerGroup: fades an exposed decibel parameter of a mixer group towards a linear gain.
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/assets.h"
#include "engine/scene/sequence.h"

#include <string>

namespace eng {
class World;
}

namespace fm {

/// The arithmetic of one fade, apart from the frame loop: the level moves linearly in gain
/// (not in decibels) from `start` to `target`.
class MixerFade {
public:
    /// `startDb` is the parameter's current value; `targetVolume` is a linear gain, clamped to
    /// [0.0001, 1] (-80 dB to 0 dB).
    MixerFade(float startDb, float duration, float targetVolume);

    bool done() const { return elapsed_ >= duration_; }
    /// Moves on by `dt` seconds and returns the new level in decibels.
    float advance(float dt);

    static float dbToGain(float db);
    static float gainToDb(float gain);

private:
    float start_;
    float target_;
    float duration_;
    float elapsed_ = 0;
};

class FadeMixerGroup {
public:
    /// The fade as a sequence for the caller to run: each frame (unless fades are paused) the
    /// parameter `exposedParam` moves on by the frame time, until `duration` has passed. A
    /// duration of 0 changes nothing and ends at once.
    static eng::Sequence StartFade(eng::World& world, eng::AssetRef<eng::AudioMixer> audioMixer,
                                   std::string exposedParam, float duration, float targetVolume);

    /// While set, every running fade of this World holds still (one flag for all scenes).
    static bool IsPaused(eng::World& world);
    static void SetPaused(eng::World& world, bool paused);
};

}  // namespace fm
