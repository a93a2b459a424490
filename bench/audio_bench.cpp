// Audio costs: mixing a block of many voices, and synthesising the game's clips at start-up.
#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::shared_ptr<eng::AudioClip> tone(int rate) {
    std::vector<float> s(rate);
    for (int i = 0; i < rate; ++i)
        s[i] = 0.1f * std::sin(float(i) * 0.05f);
    return std::make_shared<eng::AudioClip>("tone", rate, 1, std::move(s));
}

// One device block (1024 frames at 44.1 kHz, 23 ms of sound) with N looping voices, some
// resampled from 22.05 kHz.
void BM_MixBlock(benchmark::State& state) {
    eng::Mixer mixer(44100);
    auto full = tone(44100), half = tone(22050);
    for (int i = 0; i < state.range(0); ++i)
        mixer.play(i % 2 ? half : full, {0.5f, 0.5f, 1, true});
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(64);

void BM_SynthesiseGameClips(benchmark::State& state) {
    eng::SoundBank bank;
    std::vector<std::string> problems;
    eng::readSoundBank(FM_BENCH_DATA_DIR "/audio/sounds.json", bank, problems);
    for (auto _ : state)
        for (const auto& [name, recipe] : bank.recipes)
            benchmark::DoNotOptimize(eng::synthesise(recipe, bank.sampleRate));
    state.counters["clips"] = double(bank.recipes.size());
}
BENCHMARK(BM_SynthesiseGameClips)->Unit(benchmark::kMillisecond);

}  // namespace

// A 40 s looped piece as thick as the game's music: pad chords, plucked eighths, a bass line
// and hats. Over ~150 ms it must not be made on the game's thread (the mixer hands it to a
// worker).
eng::ClipRecipe fortySecondLoop() {
    std::string pluck, bass;
    for (int bar = 0; bar < 16; ++bar) {
        pluck += "C4:0.5 G4:0.5 C5:0.5 E5:0.5 G5:0.5 E5:0.5 C5:0.5 G4:0.5 ";
        bass += "C2 G2 C2 G2 ";
    }
    const std::string text = R"({"tempo": 96, "loop": true, "voices": [
        {"instrument": "pad", "gain": 0.15, "notes": "C3+E3+G3:4", "repeat": 16},
        {"instrument": "pluck", "gain": 0.2, "notes": ")" +
                             pluck + R"("},
        {"instrument": "bass", "gain": 0.3, "notes": ")" +
                             bass + R"("},
        {"instrument": "hat", "gain": 0.1, "notes": "r:0.5 x:0.5", "repeat": 64}]})";
    eng::ClipRecipe recipe;
    eng::ReadContext ctx("bench");
    eng::parseRecipe(eng::Json::parse(text), "forty", recipe, ctx);
    return recipe;
}

void BM_SynthesiseFortySecondLoop(benchmark::State& state) {
    const eng::ClipRecipe recipe = fortySecondLoop();
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::renderRecipe(recipe, 44100));
    state.counters["seconds"] = recipe.length;
}
BENCHMARK(BM_SynthesiseFortySecondLoop)->Unit(benchmark::kMillisecond);

// What the game's thread pays when that clip is first played: play() hands the synthesis to a
// worker and returns.
void BM_FirstPlayOfAFortySecondLoop(benchmark::State& state) {
    const eng::ClipRecipe recipe = fortySecondLoop();
    eng::Mixer mixer(44100);
    for (auto _ : state) {
        state.PauseTiming();
        auto clip = std::make_shared<eng::AudioClip>(
            "forty", 44100, 1, eng::clipFrames(recipe, 44100),
            [&recipe] { return eng::renderRecipe(recipe, 44100); });
        state.ResumeTiming();
        mixer.stop(mixer.play(clip, {1, 1, 1, true}));
        state.PauseTiming();
        clip->samples();  // the worker's part, left out of the figure
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayOfAFortySecondLoop)->Unit(benchmark::kMicrosecond)->Iterations(5);

// One benchmark per clip of the game: how long its synthesis takes (a long loop must stay
// cheap enough for its first play), and its level: peak and RMS in dBFS over the whole clip.
double dbfs(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -200;
}

// The RMS of the loudest stretch of `window` samples: how loud a short effect sounds, which
// the whole clip's RMS understates by its quiet tail.
double loudestWindowRms(const std::vector<float>& s, int window) {
    double sum = 0, most = 0;
    const std::size_t w = std::min(s.size(), std::size_t(std::max(window, 1)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= w) sum -= double(s[i - w]) * s[i - w];
        most = std::max(most, sum);
    }
    return std::sqrt(std::max(most, 0.0) / double(std::max<std::size_t>(w, 1)));
}

void synthesiseOne(benchmark::State& state, const eng::ClipRecipe* recipe, int rate) {
    std::vector<float> samples;
    for (auto _ : state) {
        samples = eng::renderRecipe(*recipe, rate);
        benchmark::DoNotOptimize(samples.data());
    }
    double peak = 0, sum = 0;
    for (float s : samples) {
        peak = std::max(peak, double(std::fabs(s)));
        sum += double(s) * s;
    }
    state.counters["peak_dBFS"] = dbfs(peak);
    state.counters["rms_dBFS"] =
        dbfs(std::sqrt(sum / double(std::max<std::size_t>(1, samples.size()))));
    state.counters["seconds"] = double(samples.size()) / rate;
    state.counters["loudest100ms_dBFS"] = dbfs(loudestWindowRms(samples, rate / 10));
}

const bool registeredClips = [] {
    static eng::SoundBank bank;
    std::vector<std::string> problems;
    eng::readSoundBank(FM_BENCH_DATA_DIR "/audio/sounds.json", bank, problems);
    for (const auto& [name, recipe] : bank.recipes)
        benchmark::RegisterBenchmark(("BM_SynthesiseClip/" + name).c_str(), synthesiseOne, &recipe,
                                     bank.sampleRate)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
