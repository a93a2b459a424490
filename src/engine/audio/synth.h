// Synth: builds clips from small recipes (tones, glides, noise bursts, note sequences).
#pragma once

#include "engine/audio/audio_clip.h"

#include "base/read_context.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One voice of a recipe: a waveform gliding from startHz to endHz under an envelope.
struct SynthLayer {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;  // exponential glide over the layer
    float at = 0;       // start, seconds into the clip
    float duration = 0.1f;
    float gain = 0.5f;
    float attack = 0.005f;  // linear rise
    float release = 0.02f;  // linear fall at the end
    float decay = 0;        // exponential fall time constant; 0 holds the level
    float lowpassHz = 0;    // one-pole low-pass; 0 leaves the layer as it is
};

/// A whole clip: its exact length and the layers summed into it.
struct ClipRecipe {
    std::string name;
    float length = 0;  // seconds; layers are cut at the end, or wrapped round when `loop`
    std::vector<SynthLayer> layers;
    /// Whatever rings past the end is added onto the start, so the clip repeats seamlessly.
    bool loop = false;
    /// Applied after the peak limit: the clip's level beside the others.
    float gain = 1;
};

/// Reads a recipe: {"length": s, "gain": g, "loop": bool, "layers": [{"wave",
/// "hz": f or [from, to], "at", "dur", "gain", "attack", "release", "decay", "lowpass",
/// "notes": [hz...], "step": s, "repeat": n, "every": s}], "tempo": bpm, "voices": [...]}.
/// "notes" plays the layer once per note, `step` apart (glides keep their ratio); "repeat"
/// plays the result n times, `every` apart. "voices" are sequenced notes at "tempo" (see
/// readVoices in sequencer.h); with them "length" may be left out and is then the longest
/// voice. Lengths and times are at most 600 s, "repeat" at most 1000. False with the problem
/// recorded in `ctx`; never throws. data/audio/README.md describes the format for authors.
bool parseRecipe(const Json& j, const std::string& name, ClipRecipe& out, ReadContext& ctx);

/// Raised whenever a change here makes a recipe sound different, so that samples kept from an
/// earlier version are made again.
constexpr int kSynthVersion = 2;

/// The number of frames the recipe renders to at `sampleRate`.
int clipFrames(const ClipRecipe& recipe, int sampleRate);
/// Renders the recipe at `sampleRate`, mono: clipFrames() samples, the loudest kept at or below
/// 0.9. Noise is seeded from the clip name, so a recipe always gives the same samples.
std::vector<float> renderRecipe(const ClipRecipe& recipe, int sampleRate);
/// The rendered clip.
std::shared_ptr<AudioClip> synthesise(const ClipRecipe& recipe, int sampleRate);

}  // namespace eng
