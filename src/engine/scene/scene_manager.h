// SceneManager: the build list, single-mode and additive loads, the active scene.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class World;
class ReadContext;
class Scene;
class Object;
class GameObject;
class LoadContext;

/// How far one additive load has come; shared between the SceneManager and its handles.
struct AsyncLoadState {
    enum class Outcome { Pending, Loaded, Failed, Cancelled };
    std::string name;
    Outcome outcome = Outcome::Pending;
    std::size_t built = 0;  // root objects created so far
    std::size_t total = 0;  // root objects of the scene, known once its file is read
    bool read = false;      // the file has been read and parsed
};

/// A handle on one additive load. progress() runs from 0 to 1 (root objects created over
/// roots in the file) and is 1 exactly when every object exists and awake and onEnable have
/// run; a load that fails or is cancelled ends done with its progress where it stopped.
class AsyncLoad {
public:
    /// An empty handle reads as a finished load.
    AsyncLoad() = default;
    float progress() const;
    bool isDone() const;
    /// True once the scene is loaded (isDone and not failed or cancelled).
    bool succeeded() const;
    AsyncLoadState::Outcome outcome() const;

private:
    friend class SceneManager;
    explicit AsyncLoad(std::shared_ptr<const AsyncLoadState> state) : state_(std::move(state)) {}
    std::shared_ptr<const AsyncLoadState> state_;
};

class SceneManager {
public:
    using LoadedListener = std::function<void(const std::string& name, int buildIndex)>;

    /// The default work per frame on additive loads (see setLoadTimeBudget).
    static constexpr std::chrono::microseconds kDefaultLoadBudget{4000};

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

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
    /// kept), the scene is loaded and made active, and sceneLoaded is raised. Additive loads
    /// requested before it and not finished are cancelled, their dormant objects freed; those
    /// requested after it go on after it.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Additive: from the start of the next frame the scene's root objects are created dormant,
    /// within the per-frame budget, loads in request order; in the frame its last root is
    /// created the whole scene wakes (awake, onEnable, start) as a single-mode load would, and
    /// joins the loaded scenes. No sceneLoaded. The handle may be ignored.
    AsyncLoad loadSceneAdditiveAsync(const std::string& name);
    /// Unloads a loaded scene at the end of the frame, and cancels its additive load if that
    /// is still under way then.
    void unloadSceneAsync(const std::string& name);

    /// Additive loads get up to this much wall-clock time per frame (at least one root object
    /// each frame, so a load always advances). Also switches off a root budget.
    void setLoadTimeBudget(std::chrono::microseconds perFrame);
    /// A deterministic budget for tests and reproducible runs: this many root objects (each
    /// with its subtree) per frame across all additive loads; 0 returns to the time budget.
    void setLoadRootBudget(int rootsPerFrame);
    /// True while an additive load is requested or under way.
    bool additiveLoadsPending() const;
    /// What a loading bar shows: root objects created over roots to create, across the
    /// additive loads requested since none was pending (one whose file is not read yet counts
    /// as one root to create); 1 when none is pending. Failed and cancelled loads drop out.
    float additiveLoadProgress() const;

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

    /// Every template the scene's last load used, directly or through other templates.
    std::set<std::string> templatesUsedBy(const std::string& name) const;

private:
    struct Request {
        std::string name;
        std::shared_ptr<AsyncLoadState> additive;  // null for a single-mode load
    };
    struct PendingLoad;
    using Clock = std::chrono::steady_clock;
    struct Listener {
        std::weak_ptr<char> owner;
        LoadedListener fn;
    };
    Scene* load(const std::string& name, std::vector<GameObject*>& roots);
    bool reportMissing(const std::string& name) const;
    void loadSingle(const std::string& name);
    void beginAdditive(std::shared_ptr<AsyncLoadState> state);
    void advanceLoads(Clock::time_point frameStart);
    bool budgetSpent(int builtThisFrame, Clock::time_point frameStart) const;
    void finishLoad(std::unique_ptr<PendingLoad> load);
    void cancelLoads(const std::string* onlyNamed);
    void raiseSceneLoaded(const Scene& scene);

    World& world_;
    std::vector<std::string> build_;
    std::map<std::string, std::string> sources_;
    std::vector<Request> requests_;
    std::vector<std::string> unloads_;
    std::vector<Listener> listeners_;
    std::vector<std::unique_ptr<PendingLoad>> loads_;     // under way, in request order
    std::vector<std::shared_ptr<AsyncLoadState>> batch_;  // what additiveLoadProgress covers
    std::chrono::microseconds timeBudget_ = kDefaultLoadBudget;
    int rootBudget_ = 0;
    Scene* active_ = nullptr;
    std::map<std::string, std::set<std::string>> templatesUsed_;  // directly, by scene name
};

/// Reads build.json, {"scenes": ["Name", ...]}, into `names` (build index = position); false
/// when anything is wrong, with each problem in ctx. Never throws.
bool readBuildList(const std::filesystem::path& file, ReadContext& ctx,
                   std::vector<std::string>& names);

}  // namespace eng
