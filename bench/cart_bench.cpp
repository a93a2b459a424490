// The mine-cart level headless: the cost of one frame while the cart rides its track, with
// the archer idle and with the autoplay bot shooting from the cart.
#include "adventure/cart/MineCartManager.h"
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

#include <filesystem>
#include <memory>

namespace {

class EndOnReport final : public fm::LevelReportSink {
public:
    bool done = false;
    void report(const fm::LevelReport&) override { done = true; }
};

struct CartRun {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    EndOnReport* sink = nullptr;

    explicit CartRun(bool autoplay) {
        world = bench::makeHeadlessGame(types);
        auto s = std::make_unique<EndOnReport>();
        sink = s.get();
        world->addSubsystem(std::move(s));
        if (autoplay) fm::addAutoplayBot(*world);
        restart();
    }

    /// Loads the level and steps until the cart rolls (the session has started).
    void restart() {
        sink->done = false;
        world->scenes().loadScene("Mine_Cart");
        for (int i = 0; i < 500 && !riding(); ++i)
            world->step(0.02f);
    }

    bool riding() const {
        auto* cart = world->findObjectOfType<fm::MineCartManager>();
        return cart && cart->isRunning;
    }
};

// One iteration is one frame; a ride that has ended (stop reached or level over) is loaded
// again outside the timing, so every timed frame is one of the ride.
void BM_MineCartFrame(benchmark::State& state) {
    CartRun run(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state) {
        run.world->step(0.02f);
        // Checked every 25 frames, so the lookup stays out of the frame's cost.
        if (++frame % 25 == 0 && (run.sink->done || !run.riding())) {
            state.PauseTiming();
            run.restart();
            state.ResumeTiming();
        }
    }
    run.world->shutdown();
}
BENCHMARK(BM_MineCartFrame)->ArgName("autoplay")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
