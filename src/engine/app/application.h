// Application: builds the World for one run, drives the frame loop, stops when asked.
#pragma once

#include "engine/app/options.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class World;
class TypeRegistry;
class DataCheck;
class Window;

class Application {
public:
    /// Runs after the World exists and before the first scene loads: backends add their
    /// subsystems and asset loaders, the game its services.
    using Setup = std::function<void(World&, const AppOptions&)>;
    /// Adds validators for the data check.
    using CheckSetup = std::function<void(DataCheck&)>;

    Application(AppOptions options, const TypeRegistry& types);
    ~Application();

    void addSetup(Setup setup) { setups_.push_back(std::move(setup)); }
    void addCheckSetup(CheckSetup setup) { checkSetups_.push_back(std::move(setup)); }

    /// Runs the program as the options say; returns the process exit status.
    int run();

    /// The data folder: --data-dir, else $FLETCHMOOR_DATA, else beside the program, else the
    /// source tree it was built from.
    static std::filesystem::path resolveDataDir(const AppOptions& options);

private:
    int runCheckData();
    int runGame();
    /// The window, added to the world's subsystems; null (logged) when none can be opened.
    Window* openWindow(World& world);
    bool shouldStop(const World& world, std::int64_t frames, double elapsed) const;

    AppOptions options_;
    const TypeRegistry& types_;
    std::vector<Setup> setups_;
    std::vector<CheckSetup> checkSetups_;
};

}  // namespace eng
