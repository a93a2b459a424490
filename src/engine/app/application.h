// Application: builds the World for one run, drives the frame loop, stops when asked.
#pragma once

#include "engine/startup/options.h"

#include <cstdint>
#include <memory>

namespace eng {

class World;
class TypeRegistry;
class RunSetup;
class Window;
class SceneWatch;

class Application {
public:
    /// `setup` (what the backends and the game add to a run) outlives the application.
    Application(AppOptions options, const TypeRegistry& types, const RunSetup& setup);
    ~Application();

    /// Runs the program as the options say; returns the process exit status.
    int run();

private:
    int runCheckData();
    int runGame();
    /// The window, added to the world's subsystems; null (logged) when none can be opened.
    Window* openWindow(World& world);
    /// The --watch reloader over the world's data folder.
    std::unique_ptr<SceneWatch> openSceneWatch(World& world) const;
    bool shouldStop(const World& world, std::int64_t frames, double elapsed) const;

    AppOptions options_;
    const TypeRegistry& types_;
    const RunSetup& setup_;
};

}  // namespace eng
