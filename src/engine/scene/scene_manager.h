// SceneManager: the build list, single-mode and additive loads, the active scene.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class ReadContext;
class Scene;
class Object;
class GameObject;

class SceneManager {
public:
    using LoadedListener = std::function<void(const std::string& name, int buildIndex)>;

    explicit SceneManager(World& world) : world_(world) {}

    /// Reads {"scenes": ["Name", ...]} (build index = position); logs and keeps the old list
    /// on bad data.
    bool loadBuildList(const std::filesystem::path& file);
    void setBuildList(std::vector<std::string> names) { build_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return build_; }
    /// Build index of a scene name, or -1.
    int buildIndex(const std::string& name) const;

    /// Registers scene text in memory (tests, tools); it wins over data/scenes files.
    void registerSource(const std::string& name, std::string json);
    bool exists(const std::string& name) const;

    /// Single mode: at the start of the next frame every loaded scene is unloaded (survivors
    /// kept), the scene is loaded and made active, and sceneLoaded is raised.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Additive: loaded beside the others at the start of a later frame; no sceneLoaded.
    void loadSceneAdditiveAsync(const std::string& name);
    /// Unloads a loaded scene at the end of the frame.
    void unloadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_; }
    /// The active scene, creating an empty "Untitled" one when nothing is loaded yet.
    Scene* activeSceneOrCreate();
    bool setActiveScene(const std::string& name);
    Scene* getSceneByName(const std::string& name) const;
    /// Every loaded scene (DontDestroyOnLoad and templates not included), in load order.
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const;

    /// Called after each single-mode load, until `owner` is destroyed.
    void addSceneLoadedListener(const Object& owner, LoadedListener fn);

    /// Frame phase 1: performs the loads requested before this frame.
    void processPending();
    /// Frame phase 9: performs requested unloads.
    void processUnloads();

    /// Loads a scene now, dormant, returning it with its problems listed; for checks and tools.
    Scene* loadDormant(const std::string& name, std::vector<std::string>& errors);
    /// Unloads a scene at once (onDisable and onDestroy for what had woken); for checks and tools.
    void unloadNow(Scene& scene);

private:
    struct Request {
        std::string name;
        bool additive;
    };
    struct Listener {
        std::weak_ptr<char> owner;
        LoadedListener fn;
    };
    Scene* load(const std::string& name, std::vector<GameObject*>& roots);

    World& world_;
    std::vector<std::string> build_;
    std::map<std::string, std::string> sources_;
    std::vector<Request> requests_;
    std::vector<std::string> unloads_;
    std::vector<Listener> listeners_;
    Scene* active_ = nullptr;
};

/// Reads build.json, {"scenes": ["Name", ...]}, into `names` (build index = position); false
/// when anything is wrong, with each problem in ctx. Never throws.
bool readBuildList(const std::filesystem::path& file, ReadContext& ctx,
                   std::vector<std::string>& names);

}  // namespace eng
