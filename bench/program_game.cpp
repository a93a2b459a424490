#include "program_game.h"

#include "app/type_lists.h"
#include "engine/app/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench {

namespace fs = std::filesystem;

ProgramGame::ProgramGame(bool withWindow, const char* tag, int loadRootBudget) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    saveDir = fs::temp_directory_path() / (std::string(tag) + "_" + std::to_string(::getpid()));
    options.headless = !withWindow;
    // The program makes its save folder before the game starts (the folder lock); without it
    // the scores database would fall back to memory and the run would differ.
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
    if (!windowed && loadRootBudget > 0) world->scenes().setLoadRootBudget(loadRootBudget);
    world->scenes().loadBuildList(fs::path(FM_BENCH_DATA_DIR) / "build.json");
    world->scenes().loadScene("MainScene");
}

ProgramGame::~ProgramGame() {
    if (auto* r = world->subsystem<eng::Renderer>()) r->releaseDevice();
    world->shutdown();
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

}  // namespace bench
