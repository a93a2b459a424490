/*
 * Turns written voices, given as JSON, into synth layers with start times and lengths in seconds.
 * readVoices works out the seconds per beat and hands one voice at a time to readVoice, which
 * checks the instrument, notes and options before it adds anything. It then walks the parsed
 * tokens with a running time, while pitched or unpitched appends the preset layers of a note or
 * hit. The voices share one output vector, so the layer bound counts them together, and one `end`
 * that grows to the latest finish. After a failure the vector can still hold layers of earlier
 * voices.
 */
#include "engine/audio/sequencer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

namespace eng {

namespace {

constexpr float kLongestBeats = 64;        // one token
constexpr int kMostVoiceRepeats = 256;     // "repeat" of one voice
constexpr std::size_t kMostLayers = 4096;  // the same bound as a recipe's written layers

// Both ends of the glide get the same frequency, so a layer holds its pitch unless glide() is
// applied to it afterwards. Noise layers need a frequency above 0 too, although it isn't heard:
// the renderer takes the logarithm of endHz / startHz.
SynthLayer layer(Wave wave, float hz, float at, float dur, float gain) {
    SynthLayer l;
    l.wave = wave;
    l.startHz = l.endHz = hz;
    l.at = at;
    l.duration = dur;
    l.gain = gain;
    return l;
}

// attack and release are ramp times in seconds, while decay is the time to fall to about 37%
// (1/e), with 0 for no decay. The default lowpass of 0 leaves the layer unfiltered.
SynthLayer shaped(SynthLayer l, float attack, float decay, float release, float lowpass = 0) {
    l.attack = attack;
    l.decay = decay;
    l.release = release;
    l.lowpassHz = lowpass;
    return l;
}

SynthLayer glide(SynthLayer l, float endHz) {
    l.endHz = endHz;
    return l;
}

// Durations of held plus a little let the sound ring on after the note's written end, so
// neighbouring notes overlap and the last one can run past the end of the clip. An unpitched
// instrument falls to the default case and adds nothing.
void pitched(Instrument instrument, float hz, float at, float held, float g,
             std::vector<SynthLayer>& out) {
    using W = Wave;
    switch (instrument) {
        case Instrument::Pluck:  // a plucked string: bright onset, ringing decay
            out.push_back(
                shaped(layer(W::Triangle, hz, at, held + 0.25f, g), 0.002f, 0.35f, 0.08f, 3000));
            out.push_back(
                shaped(layer(W::Saw, hz, at, held + 0.1f, 0.25f * g), 0.002f, 0.1f, 0.05f, 2000));
            return;
        case Instrument::Pad: {  // two detuned saws under a low-pass, slow in and out
            // Capping the attack at a third of the note lets short notes still reach full level:
            // held for 0.6 s the ramp takes 0.2 s, and from 1.2 s on it stays at 0.4 s. The 0.5 s
            // added to the duration equals the release, so the fade starts just as the hold ends.
            const float attack = std::min(0.4f, held / 3);
            out.push_back(
                shaped(layer(W::Saw, hz, at, held + 0.5f, 0.5f * g), attack, 0, 0.5f, 800));
            // The factor is about 10 cents: with hz at 440 this saw runs at about 442.6 Hz, and
            // the pair beats about 2.6 times a second.
            out.push_back(shaped(layer(W::Saw, hz * 1.0058f, at, held + 0.5f, 0.5f * g), attack, 0,
                                 0.5f, 800));
            out.push_back(
                shaped(layer(W::Triangle, hz / 2, at, held + 0.5f, 0.4f * g), attack, 0, 0.5f));
            return;
        }
        case Instrument::Flute:  // a soft sine with a little overtone and breath
            out.push_back(shaped(layer(W::Sine, hz, at, held, g), 0.05f, 0, 0.08f));
            out.push_back(shaped(layer(W::Sine, 2 * hz, at, held, 0.12f * g), 0.05f, 0, 0.08f));
            out.push_back(shaped(layer(W::Noise, hz, at, held, 0.04f * g), 0.03f, 0, 0.06f, 2500));
            return;
        case Instrument::Horn: {  // brass-like: filtered saw and square, a little detached
            // The missing 5% leaves a gap before the next note: held for 0.5 s, the horn sounds
            // for 0.475 s.
            const float dur = 0.95f * held;
            out.push_back(shaped(layer(W::Saw, hz, at, dur, 0.6f * g), 0.04f, 0, 0.12f, 1400));
            out.push_back(shaped(layer(W::Square, hz, at, dur, 0.25f * g), 0.04f, 0, 0.12f, 900));
            return;
        }
        case Instrument::Bass:
            out.push_back(shaped(layer(W::Triangle, hz, at, held, g), 0.005f, 0.6f, 0.06f));
            out.push_back(
                shaped(layer(W::Square, hz, at, held, 0.15f * g), 0.005f, 0.6f, 0.06f, 500));
            return;
        case Instrument::Bell:  // inharmonic partials dying away at different speeds
            out.push_back(shaped(layer(W::Sine, hz, at, held + 1, g), 0.001f, 0.6f, 0.1f));
            out.push_back(
                shaped(layer(W::Sine, hz * 2.76f, at, held + 1, 0.3f * g), 0.001f, 0.2f, 0.1f));
            out.push_back(
                shaped(layer(W::Sine, hz * 5.4f, at, held + 1, 0.12f * g), 0.001f, 0.08f, 0.1f));
            return;
        case Instrument::Drum:  // a tuned frame drum
            // held plays no part here: the layers last 0.35 s and 0.08 s however long the note is.
            // The sine drops to 0.6 of the written pitch, from 100 Hz to 60 Hz for instance.
            out.push_back(
                shaped(glide(layer(W::Sine, hz, at, 0.35f, g), 0.6f * hz), 0.001f, 0.12f, 0.05f));
            out.push_back(
                shaped(layer(W::Noise, hz, at, 0.08f, 0.4f * g), 0.0005f, 0.03f, 0.02f, 900));
            return;
        default:
            return;
    }
}

// A hit takes no held time: its layers have fixed lengths, and the token's beats only decide when
// the next one starts. The 1 passed for noise layers is just a valid frequency, which the noise
// wave does not use.
void unpitched(Instrument instrument, float at, float g, std::vector<SynthLayer>& out) {
    using W = Wave;
    switch (instrument) {
        case Instrument::Kick:
            out.push_back(
                shaped(glide(layer(W::Sine, 110, at, 0.3f, g), 45), 0.001f, 0.12f, 0.05f));
            out.push_back(
                shaped(layer(W::Noise, 1, at, 0.03f, 0.3f * g), 0.0005f, 0.01f, 0.01f, 600));
            return;
        case Instrument::Snare:
            out.push_back(
                shaped(layer(W::Noise, 1, at, 0.22f, 0.7f * g), 0.0005f, 0.06f, 0.03f, 6000));
            out.push_back(shaped(glide(layer(W::Triangle, 200, at, 0.1f, 0.5f * g), 160), 0.0005f,
                                 0.03f, 0.02f));
            return;
        case Instrument::Hat:
            out.push_back(
                shaped(layer(W::Noise, 1, at, 0.06f, 0.5f * g), 0.0005f, 0.015f, 0.01f, 12000));
            return;
        default:
            return;
    }
}

bool isUnpitched(Instrument i) {
    return i == Instrument::Kick || i == Instrument::Snare || i == Instrument::Hat;
}

bool readInstrument(ReadContext& ctx, const Json& voice, Instrument& out) {
    static const std::pair<const char*, Instrument> names[] = {
        {"pluck", Instrument::Pluck}, {"pad", Instrument::Pad},   {"flute", Instrument::Flute},
        {"horn", Instrument::Horn},   {"bass", Instrument::Bass}, {"bell", Instrument::Bell},
        {"drum", Instrument::Drum},   {"kick", Instrument::Kick}, {"snare", Instrument::Snare},
        {"hat", Instrument::Hat}};
    const Json* j = ReadContext::member(voice, "instrument");
    ReadContext::Step step(ctx, "instrument");
    if (j && j->is_string())
        for (auto& [n, i] : names)
            if (j->get_ref<const std::string&>() == n) {
                out = i;
                return true;
            }
    const char* what = "pluck, pad, flute, horn, bass, bell, drum, kick, snare or hat";
    // A missing name goes through error() because expected() needs the value that was found.
    if (!j) return ctx.error(std::string("expected ") + what), false;
    return ctx.expected(what, *j), false;
}

// One written note: the frequencies of its chord (none for a rest) and its length in beats.
struct Token {
    // Several frequencies sound together as a chord. With hz empty and hit false the token is a
    // rest, which only moves the time on.
    std::vector<float> hz;
    bool hit = false;
    float beats = 1;
};

// from_chars must consume the whole text, so "1x" and "+1" fail, and the range test also turns
// away the "inf" and "nan" it can parse.
bool readBeats(std::string_view text, float& beats) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, beats);
    return ec == std::errc() && p == end && beats > 0 && beats <= kLongestBeats;
}

// Why the token is not one, or empty when it was read.
std::string readToken(std::string_view text, Instrument instrument, Token& out) {
    // Without a colon, substr takes the whole text as the pitch and beats keeps its default of 1.
    const auto colon = text.find(':');
    const std::string_view pitch = text.substr(0, colon);
    if (colon != std::string_view::npos && !readBeats(text.substr(colon + 1), out.beats))
        return "a length in beats above 0 and at most 64 after ':'";
    if (pitch == "r") return {};
    if (pitch == "x") {
        out.hit = true;
        return isUnpitched(instrument) ? "" : "a note name (x is a hit of kick, snare or hat)";
    }
    if (isUnpitched(instrument)) return "x for a hit or r for a rest (kick, snare and hat)";
    // The bound includes pitch.size() so that an empty last name is still looked at: in "C4+" from
    // becomes 3 after C4, noteHz gets an empty name and the token fails. In "C4" from also becomes
    // 3, but that is past the size of 2 and the loop ends.
    for (std::size_t from = 0; from <= pitch.size();) {
        const std::size_t plus = std::min(pitch.find('+', from), pitch.size());
        const float hz = noteHz(pitch.substr(from, plus - from));
        if (hz <= 0) return "a note name (C4, F#3, Bb2), a chord (C4+E4+G4) or r for a rest";
        out.hz.push_back(hz);
        from = plus + 1;
    }
    return {};
}

bool readTokens(ReadContext& ctx, const Json& voice, Instrument instrument,
                std::vector<Token>& out) {
    const Json* j = ReadContext::member(voice, "notes");
    ReadContext::Step step(ctx, "notes");
    if (!j || !j->is_string() || j->get_ref<const std::string&>().empty()) {
        const char* what = "a string of notes such as \"C4:1 E4:0.5 r:0.5\"";
        if (!j) return ctx.error(std::string("expected ") + what), false;
        return ctx.expected(what, *j), false;
    }
    std::istringstream in(j->get<std::string>());
    std::string text;
    // Tokens are split at white space and counted from 1 for the message; the first bad one ends
    // the reading.
    for (int k = 1; in >> text; ++k) {
        Token t;
        const std::string why = readToken(text, instrument, t);
        if (!why.empty())
            return ctx.error("note " + std::to_string(k) + " \"" + text + "\": expected " + why),
                   false;
        out.push_back(std::move(t));
    }
    return true;
}

// An absent key leaves the caller's default in out. The number goes through v first, so out
// changes only once the value is known to be in range.
bool readOptional(ReadContext& ctx, const Json& voice, const char* key, float& out, float most) {
    const Json* j = ReadContext::member(voice, key);
    if (!j) return true;
    ReadContext::Step step(ctx, key);
    float v = 0;
    if (j->is_number() && ctx.value(*j, v) && v >= 0 && v <= most) {
        out = v;
        return true;
    }
    return ctx.expected("a number from 0 to " + std::to_string(int(most)), *j), false;
}

bool readRepeat(ReadContext& ctx, const Json& voice, int& out) {
    const Json* j = ReadContext::member(voice, "repeat");
    if (!j) return true;
    ReadContext::Step step(ctx, "repeat");
    if (j->is_number_integer() && ctx.value(*j, out) && out >= 1 && out <= kMostVoiceRepeats)
        return true;
    return ctx.expected("a count from 1 to " + std::to_string(kMostVoiceRepeats), *j), false;
}

bool readVoice(ReadContext& ctx, const Json& voice, float beat, std::vector<SynthLayer>& out,
               float& end) {
    Instrument instrument{};
    std::vector<Token> tokens;
    float gain = 0.5f, at = 0;
    int repeat = 1;
    if (!ctx.isObject(voice, "a voice object") || !readInstrument(ctx, voice, instrument) ||
        !readTokens(ctx, voice, instrument, tokens) ||
        !readOptional(ctx, voice, "gain", gain, 16) || !readOptional(ctx, voice, "at", at, 4096) ||
        !readRepeat(ctx, voice, repeat))
        return false;
    // Beats turn into seconds here: at 120 beats per minute beat is 0.5, so an "at" of 4 starts
    // the voice at 2 s and a token of 0.5 beats moves t on by 0.25 s.
    float t = at * beat;
    for (int k = 0; k < repeat; ++k)
        for (const Token& n : tokens) {
            const float held = n.beats * beat;
            if (n.hit) unpitched(instrument, t, gain, out);
            for (float hz : n.hz)
                pitched(instrument, hz, t, held, gain, out);
            t += held;
            // Testing after each token stops a long repeat early, with out at most one token's
            // layers above the bound.
            if (out.size() > kMostLayers)
                return ctx.error("the voices make more than 4096 layers"), false;
        }
    // Rests at the end of a voice count towards t, but ringing past the last note, such as a pad's
    // extra 0.5 s, does not.
    end = std::max(end, t);
    return true;
}

}  // namespace

float noteHz(std::string_view name) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = semitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one digit from 0 to 8 must end the name, so "C10" is not a note. The size test comes
    // first because after "C#" i is already past the last character.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    // MIDI numbers put A4, the 440 Hz reference, at 69, with 12 to the octave. Bb2 gives 12 * 3 +
    // 10 = 46, which is 23 semitones below it, or about 116.5 Hz.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

void instrumentNote(Instrument instrument, float hz, float at, float held, float gain,
                    std::vector<SynthLayer>& out) {
    if (isUnpitched(instrument))
        unpitched(instrument, at, gain, out);
    else
        pitched(instrument, hz, at, held, gain, out);
}

bool readVoices(ReadContext& ctx, const Json& voices, float tempo, std::vector<SynthLayer>& out,
                float& end) {
    ReadContext::Step step(ctx, "voices");
    if (!voices.is_array() || voices.empty())
        return ctx.expected("a non-empty list of voices", voices), false;
    // tempo must be above 0; readSequence passes 20 to 400, which makes a beat 3 s down to 0.15 s.
    const float beat = 60 / tempo;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        ReadContext::Step at(ctx, i);
        if (!readVoice(ctx, voices[i], beat, out, end)) return false;
    }
    return true;
}

}  // namespace eng
