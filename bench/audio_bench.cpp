// Audio costs: mixing a block of many voices, and synthesising the game's clips at start-up.
#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"

#include <benchmark/benchmark.h>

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
