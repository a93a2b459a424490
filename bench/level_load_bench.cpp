// From the level button to the first frame the player has control: game time, the wall time
// of the work, and the longest single frame, headless and in an offscreen window.
#include "app/type_lists.h"
#include "core/ManagersRefs.h"
#include "core/ScenesManager.h"
#include "engine/app/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/startup/run_setup.h"
#include "gameplay/ArcherLevelController.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The game as the program builds it (the same setups), on a save folder of its own.
struct Game {
    eng::TypeRegistry types;
    eng::RunSetup setup;
    eng::AppOptions options;
    std::unique_ptr<eng::World> world;
    fs::path saveDir;
    bool windowed = false;

    explicit Game(bool withWindow) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        saveDir = fs::temp_directory_path() / ("fm_load_bench_" + std::to_string(::getpid()));
        options.headless = !withWindow;
        // The program makes its save folder before the game starts (the folder lock); without
        // it the scores database would fall back to memory and the run would differ.
        std::error_code ec;
        fs::create_directories(saveDir, ec);
        options.saveDir = saveDir.string();
        fm::registerAllTypes(types);
        fm::addBackends(setup);
        world = std::make_unique<eng::World>(eng::WorldConfig{FM_BENCH_DATA_DIR, 1, &types});
        if (withWindow) {
            std::string error;
            if (auto window = eng::Window::open({"bench", 1280, 720}, error)) {
                world->addSubsystem(std::move(window));
                windowed = true;
            }
        }
        setup.setUp(*world, options);
        if (!windowed) world->scenes().setLoadRootBudget(8);
        world->scenes().loadBuildList(fs::path(FM_BENCH_DATA_DIR) / "build.json");
        world->scenes().loadScene("MainScene");
        for (int i = 0; i < 150; ++i)  // the main menu's fade-in
            world->step(0.02f);
    }
    ~Game() {
        if (auto* r = world->subsystem<eng::Renderer>()) r->releaseDevice();
        world->shutdown();
        std::error_code ec;
        fs::remove_all(saveDir, ec);
    }
    bool inControl() const {
        auto* session = world->findObjectOfType<fm::ArcherLevelController>();
        return session && session->sessionRunning;
    }
};

void measureLevelLoad(benchmark::State& state, bool withWindow) {
    double gameSeconds = 0, workMs = 0, longestMs = 0;
    int frames = 0;
    for (auto _ : state) {
        Game game(withWindow);
        if (withWindow && !game.windowed) {
            state.SkipWithError("no offscreen window on this machine");
            return;
        }
        fm::ManagersRefs* refs = fm::ManagersRefs::instance(*game.world);
        fm::ScenesManager* scenes = refs ? refs->scenesManager.get() : nullptr;
        if (!scenes) {
            state.SkipWithError("the main scene has no scenes manager");
            return;
        }
        scenes->LoadLevel(1);  // what the level button's row does
        frames = 0;
        workMs = longestMs = 0;
        while (!game.inControl() && frames < 50 * 30) {
            auto start = Clock::now();
            game.world->step(0.02f);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            workMs += ms;
            longestMs = std::max(longestMs, ms);
            ++frames;
        }
        gameSeconds = frames * 0.02;
        // The time measured is the frames' own work, not the setting up and tearing down.
        state.SetIterationTime(workMs / 1000);
        if (!game.inControl()) {
            state.SkipWithError("the level never gave control to the player");
            return;
        }
    }
    state.counters["game_s_to_control"] = gameSeconds;
    state.counters["frames_to_control"] = frames;
    state.counters["work_ms_to_control"] = workMs;
    state.counters["longest_frame_ms"] = longestMs;
}

void BM_LevelButtonToControlHeadless(benchmark::State& state) {
    measureLevelLoad(state, false);
}
void BM_LevelButtonToControlOffscreenWindow(benchmark::State& state) {
    measureLevelLoad(state, true);
}

}  // namespace

BENCHMARK(BM_LevelButtonToControlHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK(BM_LevelButtonToControlOffscreenWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
