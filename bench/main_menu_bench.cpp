// The main menu: one whole frame in an offscreen 1280x720 window with the shop closed and open
// (the open shop adds its panel, its card and the turntable camera's pass), and the cold start
// from an empty World to the menu's first frame, headless.
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "program_game.h"
#include "ui/UiDialogPanel.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

/// The game as the program builds it, on a save folder of its own, in the main menu.
struct Menu {
    bench::ProgramGame game;
    std::unique_ptr<eng::World>& world = game.world;
    const bool windowed = game.windowed;

    explicit Menu(bool withWindow) : game(withWindow, "fm_menu_bench") {}
    /// One whole frame, waited for: llvmpipe would otherwise overlap frames.
    void frame() {
        world->step(0.02f);
        if (windowed) glFinish();
    }
    fm::UiDialogPanel* panel(const std::string& objectName) {
        for (fm::UiDialogPanel* p : world->findObjectsOfType<fm::UiDialogPanel>(true))
            if (p->gameObject().name() == objectName) return p;
        return nullptr;
    }
};

void BM_MainMenuFrameOffscreen1280x720(benchmark::State& state) {
    // 0: nothing open; 1: the shop; 2: the settings screen, for comparison with a smaller panel.
    const bool shopOpen = state.range(0) != 0;
    Menu menu(true);
    if (!menu.windowed) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    for (int i = 0; i < 60; ++i)
        menu.frame();  // the intro and the fade-in, uploads, shader caches
    if (shopOpen) {
        fm::UiDialogPanel* shop = menu.panel(state.range(0) == 2 ? "SettingsMenu" : "ShopMenu");
        if (!shop) {
            state.SkipWithError("the main menu has no ShopMenu panel");
            return;
        }
        shop->OpenMenu();
        for (int i = 0; i < 60; ++i)
            menu.frame();  // the slide in and the card's first model
    }
    for (auto _ : state)
        menu.frame();
    const char* labels[] = {"shop closed", "shop open", "settings open"};
    state.SetLabel(labels[state.range(0)]);
}

void BM_MainMenuColdStartToFirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        auto menu = std::make_unique<Menu>(false);
        menu->frame();  // the scene's objects wake and start, then the first frame runs
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!menu->panel("ShopMenu")) {
            state.SkipWithError("the main menu did not load");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_MainMenuFrameOffscreen1280x720)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuColdStartToFirstFrameHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
