// From the level button to the first frame the player has control: game time, the wall time
// of the work, and the longest single frame, headless and in an offscreen window.
#include "core/ManagersRefs.h"
#include "core/ScenesManager.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"
#include "program_game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

/// The game as the program builds it, on a save folder of its own, past the main menu's fade-in.
struct Game {
    bench::ProgramGame game;
    std::unique_ptr<eng::World>& world = game.world;
    const bool windowed = game.windowed;

    explicit Game(bool withWindow) : game(withWindow, "fm_load_bench", 8) {
        for (int i = 0; i < 150; ++i)  // the main menu's fade-in
            world->step(0.02f);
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
