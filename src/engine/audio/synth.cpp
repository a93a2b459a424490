/*
 * Turns a JSON clip recipe into mono samples in two stages. parseRecipe checks the recipe and
 * writes its voices and layers out as one flat list, with notes and repeats already expanded.
 * renderRecipe then adds those layers into one buffer, folds the tail of a looping clip back onto
 * its start and scales the result. Parsing keeps a fixed order, because a clip without a length
 * takes it from its voices, and written layers are cut at that length. Noise is seeded from the
 * clip's name and the layer's index, so a recipe renders the same each time.
 */
#include "engine/audio/synth.h"

#include "engine/audio/sequencer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

namespace {

constexpr float kPeakCeiling = 0.9f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Longest clip, layer or gap a recipe may ask for, and most repeats: beyond them a recipe
// would ask for more samples than the game could ever hold.
constexpr float kLongestSeconds = 600;
constexpr int kMostRepeats = 1000;
constexpr std::size_t kMostLayers = 4096;  // after notes and repeats, in one recipe

// Without a "wave" member the layer's default stays in out. A value that is not a string falls
// through the loop to the same message as an unknown name.
bool readWave(ReadContext& ctx, const Json& layer, Wave& out) {
    static const std::pair<const char*, Wave> names[] = {{"sine", Wave::Sine},
                                                         {"square", Wave::Square},
                                                         {"triangle", Wave::Triangle},
                                                         {"saw", Wave::Saw},
                                                         {"noise", Wave::Noise}};
    const Json* j = ReadContext::member(layer, "wave");
    if (!j) return true;
    for (auto& [n, w] : names)
        if (j->is_string() && j->get_ref<const std::string&>() == n) {
            out = w;
            return true;
        }
    ReadContext::Step step(ctx, "wave");
    ctx.expected("sine, square, triangle, saw or noise", *j);
    return false;
}

// Reads an optional number member of at least 0 (and at most `most`).
bool readNumber(ReadContext& ctx, const Json& layer, const char* key, float& out,
                float most = std::numeric_limits<float>::max()) {
    const Json* j = ReadContext::member(layer, key);
    if (!j) return true;
    ReadContext::Step step(ctx, key);
    float v = 0;
    if (!j->is_number()) return ctx.expected("a number of at least 0", *j), false;
    if (!ctx.value(*j, v)) return false;
    if (v < 0 || v > most)
        return ctx.expected("a number from 0 to " + std::to_string(int(most)), *j), false;
    out = v;
    return true;
}

bool readHz(ReadContext& ctx, const Json& layer, SynthLayer& l) {
    const Json* j = ReadContext::member(layer, "hz");
    if (!j) return true;
    ReadContext::Step step(ctx, "hz");
    float hz[2];
    // One number sets both ends, giving a constant pitch, while a pair such as [880, 440] glides.
    // The second is_number() keeps a number that value() refused from being tried as a pair as
    // well.
    if (j->is_number() && ctx.value(*j, hz[0])) {
        hz[1] = hz[0];
    } else if (j->is_number() || !ctx.numbers(*j, 2, hz, "a frequency or [from, to]")) {
        return false;
    }
    // Zero must not pass: renderLayer takes the logarithm of endHz / startHz, and readNotes
    // divides by startHz.
    if (hz[0] <= 0 || hz[1] <= 0) return ctx.error("frequencies must be above 0"), false;
    l.startHz = hz[0];
    l.endHz = hz[1];
    return true;
}

// The chain stops at the first bad member; absent ones keep the defaults of SynthLayer.
bool readLayer(ReadContext& ctx, const Json& j, SynthLayer& l) {
    return readWave(ctx, j, l.wave) && readHz(ctx, j, l) &&
           readNumber(ctx, j, "at", l.at, kLongestSeconds) &&
           readNumber(ctx, j, "dur", l.duration, kLongestSeconds) &&
           readNumber(ctx, j, "gain", l.gain) &&
           readNumber(ctx, j, "attack", l.attack, kLongestSeconds) &&
           readNumber(ctx, j, "release", l.release, kLongestSeconds) &&
           readNumber(ctx, j, "decay", l.decay, kLongestSeconds) &&
           readNumber(ctx, j, "lowpass", l.lowpassHz);
}

bool readNotes(ReadContext& ctx, const Json& n, const SynthLayer& base, float step,
               std::vector<SynthLayer>& notes) {
    ReadContext::Step inNotes(ctx, "notes");
    if (!n.is_array() || n.empty()) return ctx.expected("a list of frequencies", n), false;
    notes.clear();
    // Notes keep the interval of the base layer's glide: with a base from 400 to 200 Hz the ratio
    // is 0.5, and a note of 300 glides to 150.
    const float ratio = base.endHz / base.startHz;
    for (std::size_t k = 0; k < n.size(); ++k) {
        ReadContext::Step at(ctx, k);
        SynthLayer l = base;
        if (!n[k].is_number()) return ctx.expected("a frequency above 0", n[k]), false;
        if (!ctx.value(n[k], l.startHz)) return false;
        if (l.startHz <= 0) return ctx.expected("a frequency above 0", n[k]), false;
        l.endHz = l.startHz * ratio;
        l.at = base.at + float(k) * step;
        notes.push_back(l);
    }
    return true;
}

// "notes" and "repeat" turn one written layer into several; those starting after the clip's
// end would be silent and are left out.
bool expandLayer(ReadContext& ctx, const Json& j, const SynthLayer& base, float length,
                 std::vector<SynthLayer>& out) {
    // Starting with the base layer lets a layer without "notes" go through the same repeat loop;
    // readNotes clears it before adding its own.
    std::vector<SynthLayer> notes{base};
    if (const Json* n = ReadContext::member(j, "notes")) {
        // By default a note starts where the one before it ends.
        float step = base.duration;
        if (!readNumber(ctx, j, "step", step, kLongestSeconds) ||
            !readNotes(ctx, *n, base, step, notes))
            return false;
    }
    int repeat = 1;
    // Left at 0, the repeats start together and add up.
    float every = 0;
    if (const Json* r = ReadContext::member(j, "repeat")) {
        ReadContext::Step step(ctx, "repeat");
        if (!r->is_number_integer()) return ctx.expected("a count of at least 1", *r), false;
        if (!ctx.value(*r, repeat)) return false;
        if (repeat < 1 || repeat > kMostRepeats)
            return ctx.expected("a count from 1 to " + std::to_string(kMostRepeats), *r), false;
    }
    if (!readNumber(ctx, j, "every", every, kLongestSeconds)) return false;
    // Tested on the full product before anything is added, so copies that would be dropped below
    // count too: 8 notes repeated 600 times make 4800 layers and fail, whatever the clip's length.
    if (out.size() + notes.size() * std::size_t(repeat) > kMostLayers)
        return ctx.error("notes and repeats make more than 4096 layers"), false;
    for (int k = 0; k < repeat; ++k)
        for (SynthLayer l : notes) {
            // With notes at 0 and 0.5 s, every at 2 and three repeats, the starts are 0, 0.5, 2,
            // 2.5, 4 and 4.5; a clip of 4.2 s drops the last.
            l.at += float(k) * every;
            if (l.at < length) out.push_back(l);
        }
    return true;
}

// phase is the position within one cycle, from 0 up to but not including 1. noise is the
// generator's state, which moves on with each noise sample and is left alone by the other waves.
float oscillator(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            return 4 * std::fabs(phase - 0.5f) - 1;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // a small LCG: noise must be repeatable
            // The shift keeps the top 24 bits, which a float holds exactly; dividing by 2^23 gives
            // 0 up to just under 2, and taking off 1 centres that on 0.
            return float(noise >> 8) / float(1u << 23) - 1;
    }
    return 0;
}

// Attack and release shape; the exponential decay is applied incrementally by the caller.
float shape(const SynthLayer& l, float t) {
    float e = 1;
    if (l.attack > 0 && t < l.attack) e = t / l.attack;
    // The release multiplies the attack instead of replacing it, so where the two overlap in a
    // short layer the peak stays below 1: with 0.08 s each in a layer of 0.1 s, the middle reaches
    // 0.625 * 0.625, about 0.39.
    if (l.release > 0 && t > l.duration - l.release)
        e *= std::max(0.0f, (l.duration - t) / l.release);
    return e;
}

// The name gives clips their own noise, and the index keeps two noise layers of one clip from
// being copies of each other. Inserting a layer shifts the indices after it and so changes the
// noise of those layers.
std::uint32_t seedOf(const std::string& name, std::size_t layer) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h ^ std::uint32_t(layer * 2654435761u);
}

// Glide and decay advance by a constant factor per sample instead of an exp() each.
void renderLayer(const SynthLayer& l, std::uint32_t seed, int rate, std::vector<float>& out) {
    const int first = int(std::lround(l.at * rate));
    const int count = int(std::lround(l.duration * rate));
    // Multiplying by this count times leads from startHz to endHz in equal musical steps: a glide
    // from 880 to 440 Hz passes about 622 Hz halfway. The max() avoids a division by zero for a
    // layer of no length.
    const double glideStep =
        std::exp(std::log(double(l.endHz) / l.startHz) / std::max(double(count), 1.0));
    const double decayStep = l.decay > 0 ? std::exp(-1.0 / (double(l.decay) * rate)) : 1.0;
    // The weight of a one-pole low-pass: 800 Hz at a rate of 44100 gives about 0.108, so each
    // sample moves filtered that share of the way to s. A weight of 1 passes s through unchanged.
    const float smoothing = l.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * l.lowpassHz / rate) : 1;
    // Both are multiplied once per sample, so they are doubles to keep rounding errors from
    // building up over a long layer.
    double hz = l.startHz, decay = 1;
    float phase = 0, filtered = 0;
    std::uint32_t noise = seed;
    // The second test cuts a layer off at the end of the buffer, which renderRecipe makes longer
    // for looping clips.
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        float s = oscillator(l.wave, phase, noise);
        filtered += (s - filtered) * smoothing;
        out[first + i] += filtered * l.gain * float(decay) * shape(l, float(i) / rate);
        // Adding up the phase, instead of working it out from the time, keeps the wave continuous
        // while hz glides. The floor brings it back below 1, as oscillator expects, even when it
        // advances by more than a cycle.
        phase += float(hz / rate);
        phase -= std::floor(phase);
        hz *= glideStep;
        decay *= decayStep;
    }
}

bool readLength(ReadContext& ctx, const Json& j, bool sequenced, ClipRecipe& out) {
    const Json* length = ReadContext::member(j, "length");
    if (!length) {
        // The length stays 0, which tells readSequence to take it from the voices.
        if (sequenced) return true;
        return ctx.error("length: expected the clip's length in seconds, above 0"), false;
    }
    ReadContext::Step step(ctx, "length");
    // The error count shows whether value() has already reported the problem, so that it is not
    // reported twice.
    const std::size_t before = ctx.errors().size();
    if (!length->is_number() || !ctx.value(*length, out.length) || out.length <= 0 ||
        out.length > kLongestSeconds) {
        if (ctx.errors().size() == before)
            ctx.expected("the clip's length in seconds, above 0 and at most 600", *length);
        return false;
    }
    return true;
}

// out.length has to be final by now, since expandLayer drops the layers that start at or after it.
bool readLayers(ReadContext& ctx, const Json& j, bool sequenced, ClipRecipe& out) {
    const Json* layers = ReadContext::member(j, "layers");
    if (!layers && sequenced) return true;
    ReadContext::Step inLayers(ctx, "layers");
    if (!layers || !layers->is_array() || layers->empty())
        return ctx.error("expected a non-empty list"), false;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        ReadContext::Step at(ctx, i);
        SynthLayer l;
        const Json& layer = (*layers)[i];
        if (!ctx.isObject(layer) || !readLayer(ctx, layer, l) ||
            !expandLayer(ctx, layer, l, out.length, out.layers))
            return false;
    }
    return true;
}

// The voices come before the written layers so that, without a "length", the layers are cut
// at the end of the music.
bool readSequence(ReadContext& ctx, const Json& j, ClipRecipe& out) {
    const Json* voices = ReadContext::member(j, "voices");
    const Json* tempo = ReadContext::member(j, "tempo");
    // Voices and tempo need each other: one without the other is an error, and a recipe with
    // neither skips this step.
    if (!voices && !tempo) return true;
    float bpm = 0;
    {
        ReadContext::Step step(ctx, "tempo");
        if (!tempo) return ctx.error("expected the tempo in beats per minute beside voices"), false;
        if (!tempo->is_number() || !ctx.value(*tempo, bpm) || bpm < 20 || bpm > 400)
            return ctx.expected("a tempo from 20 to 400 beats per minute", *tempo), false;
    }
    if (!voices) return ctx.error("voices: expected a list of voices beside tempo"), false;
    float end = 0;
    if (!readVoices(ctx, *voices, bpm, out.layers, end)) return false;
    // A written length wins over the end of the voices, whose layers stay in the list even where
    // they start after it.
    if (out.length > 0) return true;
    if (end > kLongestSeconds) return ctx.error("the voices last more than 600 seconds"), false;
    // At 120 beats per minute, a longest voice of 16 beats makes a clip of 8 s.
    out.length = end;
    return true;
}

bool readClipOptions(ReadContext& ctx, const Json& j, ClipRecipe& out) {
    if (!ctx.optional(j, "loop", out.loop)) return false;
    return readNumber(ctx, j, "gain", out.gain, 16);
}

}  // namespace

bool parseRecipe(const Json& j, const std::string& name, ClipRecipe& out, ReadContext& ctx) {
    // Clears whatever out held before. When parsing fails, out may be left partly filled.
    out = ClipRecipe{name, 0, {}};
    if (!ctx.isObject(j, "an object with \"length\" and \"layers\" or \"voices\"")) return false;
    const bool sequenced = ReadContext::member(j, "voices") || ReadContext::member(j, "tempo");
    return readLength(ctx, j, sequenced, out) && readClipOptions(ctx, j, out) &&
           readSequence(ctx, j, out) && readLayers(ctx, j, sequenced, out);
}

int clipFrames(const ClipRecipe& recipe, int sampleRate) {
    return int(std::lround(recipe.length * sampleRate));
}

// The furthest a layer rings past the clip's end, in frames.
int tailFrames(const ClipRecipe& recipe, int frames, int sampleRate) {
    // Start and duration are rounded separately, as in renderLayer, so the tail reaches exactly to
    // the frame where the last layer stops.
    int last = frames;
    for (const SynthLayer& l : recipe.layers)
        last = std::max(
            last, int(std::lround(l.at * sampleRate)) + int(std::lround(l.duration * sampleRate)));
    return last - frames;
}

std::vector<float> renderRecipe(const ClipRecipe& recipe, int sampleRate) {
    const int frames = clipFrames(recipe, sampleRate);
    // Only a loop keeps what rings past its end; in other clips it is cut off there.
    const int tail = recipe.loop ? tailFrames(recipe, frames, sampleRate) : 0;
    std::vector<float> samples(std::size_t(frames + tail), 0.0f);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        renderLayer(recipe.layers[i], seedOf(recipe.name, i), sampleRate, samples);
    // The tail is added where the next round would play it: with 1000 frames and a tail of 300,
    // frame 1000 lands on 0 and 1299 on 299. The modulo also wraps tails longer than the clip, and
    // frames > 0 guards it against zero.
    for (int i = frames; i < frames + tail && frames > 0; ++i)
        samples[std::size_t(i % frames)] += samples[std::size_t(i)];
    samples.resize(std::size_t(frames));
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // Loud mixes are scaled down to the ceiling and quiet ones left alone, before the gain
    // applies: a peak of 1.8 is halved, one of 0.6 stays. A gain above 1 can still pass full
    // scale, hence the clamp: 0.9 with a gain of 2 would be 1.8 and is held at 1.
    const float scale = (peak > kPeakCeiling ? kPeakCeiling / peak : 1.0f) * recipe.gain;
    if (scale != 1)
        for (float& s : samples)
            s = std::clamp(s * scale, -1.0f, 1.0f);
    return samples;
}

std::shared_ptr<AudioClip> synthesise(const ClipRecipe& recipe, int sampleRate) {
    return std::make_shared<AudioClip>(recipe.name, sampleRate, 1,
                                       renderRecipe(recipe, sampleRate));
}

}  // namespace eng
