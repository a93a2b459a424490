// RunSetup: what the backends and the game add to a run before the first scene loads.
#pragma once

#include "engine/startup/options.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class World;
class DataCheck;

class RunSetup {
public:
    /// Runs after the World exists and before the first scene loads: backends add their
    /// subsystems and asset loaders, the game its services.
    using Setup = std::function<void(World&, const AppOptions&)>;
    /// Adds validators for the data check.
    using CheckSetup = std::function<void(DataCheck&)>;

    /// Reloads the current level in place (--watch), the way the game loads its levels.
    using LevelReload = std::function<void(World&, const std::string& scene)>;

    void addSetup(Setup setup) { setups_.push_back(std::move(setup)); }
    void addCheckSetup(CheckSetup setup) { checkSetups_.push_back(std::move(setup)); }

    /// The game's own level reload; without one, a single-mode load of the scene is used.
    void setLevelReload(LevelReload reload) { levelReload_ = std::move(reload); }
    const LevelReload& levelReload() const { return levelReload_; }

    /// Runs every setup, in the order they were added.
    void setUp(World& world, const AppOptions& options) const;
    /// Runs every check setup, in the order they were added.
    void setUpCheck(DataCheck& check) const;

private:
    std::vector<Setup> setups_;
    std::vector<CheckSetup> checkSetups_;
    LevelReload levelReload_;
};

/// The data folder: --data-dir, else $FLETCHMOOR_DATA, else beside the program, else the
/// source tree it was built from.
std::filesystem::path resolveDataDir(const AppOptions& options);

}  // namespace eng
