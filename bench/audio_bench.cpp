// Audio costs: mixing a block of many voices, and synthesising the game's clips at start-up.
#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"

#include <benchmark/benchmark.h>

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
