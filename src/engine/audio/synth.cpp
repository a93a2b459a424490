#include "engine/audio/synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

using Json = nlohmann::ordered_json;

namespace {

constexpr float kPeakCeiling = 0.9f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

bool readWave(const Json& j, Wave& out) {
    static const std::pair<const char*, Wave> names[] = {{"sine", Wave::Sine},
                                                         {"square", Wave::Square},
                                                         {"triangle", Wave::Triangle},
                                                         {"saw", Wave::Saw},
                                                         {"noise", Wave::Noise}};
    if (!j.is_string()) return false;
    for (auto& [n, w] : names)
        if (j.get<std::string>() == n) {
            out = w;
            return true;
        }
    return false;
}

// Reads an optional non-negative number member.
bool readNumber(const Json& layer, const char* key, float& out, std::string& error) {
    auto it = layer.find(key);
    if (it == layer.end()) return true;
    if (!it->is_number() || it->get<double>() < 0) {
        error = std::string(key) + ": expected a number of at least 0, got " + it->dump();
        return false;
    }
    out = it->get<float>();
    return true;
}

bool readHz(const Json& layer, SynthLayer& l, std::string& error) {
    auto it = layer.find("hz");
    if (it == layer.end()) return true;
    if (it->is_number()) {
        l.startHz = l.endHz = it->get<float>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        l.startHz = (*it)[0].get<float>();
        l.endHz = (*it)[1].get<float>();
    } else {
        error = "hz: expected a frequency or [from, to], got " + it->dump();
        return false;
    }
    if (l.startHz <= 0 || l.endHz <= 0) {
        error = "hz: frequencies must be above 0";
        return false;
    }
    return true;
}

bool readLayer(const Json& j, SynthLayer& l, std::string& error) {
    if (auto w = j.find("wave"); w != j.end() && !readWave(*w, l.wave)) {
        error = "wave: expected sine, square, triangle, saw or noise, got " + w->dump();
        return false;
    }
    return readHz(j, l, error) && readNumber(j, "at", l.at, error) &&
           readNumber(j, "dur", l.duration, error) && readNumber(j, "gain", l.gain, error) &&
           readNumber(j, "attack", l.attack, error) && readNumber(j, "release", l.release, error) &&
           readNumber(j, "decay", l.decay, error) && readNumber(j, "lowpass", l.lowpassHz, error);
}

// "notes" and "repeat" turn one written layer into several.
bool expandLayer(const Json& j, const SynthLayer& base, std::vector<SynthLayer>& out,
                 std::string& error) {
    std::vector<SynthLayer> notes{base};
    if (auto n = j.find("notes"); n != j.end()) {
        float step = base.duration;
        if (!readNumber(j, "step", step, error)) return false;
        if (!n->is_array() || n->empty()) {
            error = "notes: expected a list of frequencies";
            return false;
        }
        notes.clear();
        const float ratio = base.endHz / base.startHz;
        for (std::size_t k = 0; k < n->size(); ++k) {
            if (!(*n)[k].is_number() || (*n)[k].get<float>() <= 0) {
                error = "notes[" + std::to_string(k) + "]: expected a frequency above 0";
                return false;
            }
            SynthLayer l = base;
            l.startHz = (*n)[k].get<float>();
            l.endHz = l.startHz * ratio;
            l.at = base.at + float(k) * step;
            notes.push_back(l);
        }
    }
    int repeat = 1;
    float every = 0;
    if (auto r = j.find("repeat"); r != j.end()) {
        if (!r->is_number_integer() || r->get<int>() < 1) {
            error = "repeat: expected a count of at least 1, got " + r->dump();
            return false;
        }
        repeat = r->get<int>();
    }
    if (!readNumber(j, "every", every, error)) return false;
    for (int k = 0; k < repeat; ++k)
        for (SynthLayer l : notes) {
            l.at += float(k) * every;
            out.push_back(l);
        }
    return true;
}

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
            return float(noise >> 8) / float(1u << 23) - 1;
    }
    return 0;
}

// Attack and release shape; the exponential decay is applied incrementally by the caller.
float shape(const SynthLayer& l, float t) {
    float e = 1;
    if (l.attack > 0 && t < l.attack) e = t / l.attack;
    if (l.release > 0 && t > l.duration - l.release)
        e *= std::max(0.0f, (l.duration - t) / l.release);
    return e;
}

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
    const double glideStep =
        std::exp(std::log(double(l.endHz) / l.startHz) / std::max(double(count), 1.0));
    const double decayStep = l.decay > 0 ? std::exp(-1.0 / (double(l.decay) * rate)) : 1.0;
    const float smoothing = l.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * l.lowpassHz / rate) : 1;
    double hz = l.startHz, decay = 1;
    float phase = 0, filtered = 0;
    std::uint32_t noise = seed;
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
        float s = oscillator(l.wave, phase, noise);
        filtered += (s - filtered) * smoothing;
        out[first + i] += filtered * l.gain * float(decay) * shape(l, float(i) / rate);
        phase += float(hz / rate);
        phase -= std::floor(phase);
        hz *= glideStep;
        decay *= decayStep;
    }
}

}  // namespace

bool parseRecipe(const Json& j, const std::string& name, ClipRecipe& out, std::string& error) {
    out = ClipRecipe{name, 0, {}};
    if (!j.is_object()) {
        error = "expected an object with \"length\" and \"layers\"";
        return false;
    }
    auto length = j.find("length");
    if (length == j.end() || !length->is_number() || length->get<double>() <= 0) {
        error = "length: expected the clip's length in seconds, above 0";
        return false;
    }
    out.length = length->get<float>();
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        error = "layers: expected a non-empty list";
        return false;
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        SynthLayer l;
        std::string why;
        if (!(*layers)[i].is_object()) {
            error = "layers[" + std::to_string(i) + "]: expected an object";
            return false;
        }
        if (!readLayer((*layers)[i], l, why) || !expandLayer((*layers)[i], l, out.layers, why)) {
            error = "layers[" + std::to_string(i) + "]." + why;
            return false;
        }
    }
    return true;
}

std::shared_ptr<AudioClip> synthesise(const ClipRecipe& recipe, int sampleRate) {
    std::vector<float> samples(std::size_t(std::lround(recipe.length * sampleRate)), 0.0f);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        renderLayer(recipe.layers[i], seedOf(recipe.name, i), sampleRate, samples);
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    if (peak > kPeakCeiling)
        for (float& s : samples)
            s *= kPeakCeiling / peak;
    return std::make_shared<AudioClip>(recipe.name, sampleRate, 1, std::move(samples));
}

}  // namespace eng
