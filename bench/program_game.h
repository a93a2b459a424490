// ProgramGame: the game as the program builds it (the same setups), on a save folder of its own,
// in the main menu, headless or in an offscreen 1280x720 window; for the start-up benchmarks.
#pragma once

#include "engine/scene/reflection.h"
#include "engine/startup/options.h"
#include "engine/startup/run_setup.h"

#include <filesystem>
#include <memory>

namespace eng {
class World;
}

namespace bench {

struct ProgramGame {
    eng::TypeRegistry types;
    eng::RunSetup setup;
    eng::AppOptions options;
    std::unique_ptr<eng::World> world;
    std::filesystem::path saveDir;
    bool windowed = false;

    /// `tag` names the save folder; `loadRootBudget` (0: none) limits the roots a headless
    /// frame loads, as a headless run of the program does.
    ProgramGame(bool withWindow, const char* tag, int loadRootBudget = 0);
    ~ProgramGame();
    ProgramGame(const ProgramGame&) = delete;
    ProgramGame& operator=(const ProgramGame&) = delete;
};

}  // namespace bench
