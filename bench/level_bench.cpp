// A whole headless autoplay of the first level: simulated seconds per wall second, and the
// process's peak memory once the level has been played.
#include "core/CoreServices.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/uikit/uikit_types.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/LevelReport.h"
#include "headless_game.h"
#include "services/AdsService.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

namespace {

// Turns the end of a level into two values the benchmark loop can poll between steps; a second
// report would overwrite stars.
class StopOnReport final : public fm::LevelReportSink {
public:
    bool done = false;
    int stars = 0;
    void report(const fm::LevelReport& r) override {
        done = true;
        stars = r.stars;
    }
};

struct AutoplayRun {
    // Declared before world so that it is destroyed after it: the World holds a pointer to this
    // registry.
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    // Borrowed: the World owns the sink once addSubsystem has taken it, so the benchmark reads
    // stars before it shuts the World down.
    StopOnReport* sink = nullptr;

    AutoplayRun() {
        world = bench::makeHeadlessGame(types);
        auto s = std::make_unique<StopOnReport>();
        sink = s.get();
        world->addSubsystem(std::move(s));
        fm::addAutoplayBot(*world);
        world->scenes().loadScene("Level_1");
    }
};

void BM_AutoplayLevel1(benchmark::State& state) {
    double simulated = 0;
    int stars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AutoplayRun run;
        state.ResumeTiming();
        int frames = 0;
        // At most 6000 frames, or 120 s of game time, so a level that never reports still ends;
        // stars then stays 0.
        while (!run.sink->done && frames < 50 * 120) {
            run.world->step(0.02f);
            ++frames;
        }
        simulated += frames * 0.02;
        stars = run.sink->stars;
        state.PauseTiming();
        run.world->shutdown();
        state.ResumeTiming();
    }
    // Simulated time is summed over the iterations and divided by the measured time: 300 s played
    // in 2 s gives 150.
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["stars"] = stars;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 262144 shows as 256. It is the peak of the whole
    // process, earlier benchmarks included.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_AutoplayLevel1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
