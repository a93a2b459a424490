// SceneWatch: reloads the current level when a scene or template file it uses is saved.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fm::platform {
class FileWatcher;
}

namespace eng {

class World;
class DataCheck;

class SceneWatch {
public:
    using Clock = std::chrono::steady_clock;
    /// Reloads the named scene in place; the default is a single-mode load of it.
    using Reload = std::function<void(World&, const std::string& scene)>;
    /// Prepares a data check the way --check-data has it (the game's validators and checks).
    using CheckSetup = std::function<void(DataCheck&)>;

    SceneWatch(World& world, std::unique_ptr<fm::platform::FileWatcher> watcher,
               CheckSetup checkSetup, Reload reload = {});
    ~SceneWatch();
    SceneWatch(const SceneWatch&) = delete;
    SceneWatch& operator=(const SceneWatch&) = delete;

    /// The folders of a data folder whose files a level is made of.
    static std::vector<std::filesystem::path> folders(const std::filesystem::path& dataDir);

    /// Once per frame, before the World steps. When a settled change touches a loaded scene's
    /// file or a template one uses, those scenes, the active one and the changed files are
    /// checked in a scratch World: problems are logged and the running scenes are left as they
    /// are; a sound edit drops the changed templates from the cache and reloads the active
    /// scene.
    void poll(Clock::time_point now);

private:
    /// Adds the loaded scenes the file is part of (their own file, or a template they use) to
    /// `scenes`, each once; false when it is part of none.
    bool addScenesConcerned(const std::filesystem::path& file,
                            std::vector<std::string>& scenes) const;
    bool sound(const std::vector<std::string>& scenes,
               const std::vector<std::filesystem::path>& changed) const;
    void invalidateTemplates(const std::vector<std::filesystem::path>& changed);

    World& world_;
    std::unique_ptr<fm::platform::FileWatcher> watcher_;
    CheckSetup checkSetup_;
    Reload reload_;
    std::vector<std::filesystem::path> changed_;  // reused from frame to frame
};

}  // namespace eng
