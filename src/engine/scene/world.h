// World: what game code uses of the scene runtime: objects, lookups, services, the frame loop.
#pragma once

#include "base/random.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/subsystem.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class TypeRegistry;
class SceneManager;
class Templates;
class Assets;
class ObjectGraph;
class Scheduler;

/// What a World is made from.
struct WorldConfig {
    std::filesystem::path dataDir = "data";
    std::uint64_t seed = 0;
    const TypeRegistry* types = nullptr;  // required; outlives the World
};

class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Runs one frame of `frameDelta` unscaled seconds (see the order in world.cpp). From its
    /// start this World's clock is the one Time reads, and stays so after it (see time.h).
    void step(float frameDelta);
    /// Unloads everything, calling onApplicationQuit, onDisable and onDestroy, then frees the
    /// subsystems, last added first (so the window, added first, goes last).
    void shutdown();

    // ---- objects ----
    /// A new empty active object, a root of `scene` (the active scene when null) or a child.
    GameObject& createObject(std::string name, Scene* scene = nullptr,
                             GameObject* parent = nullptr);
    /// Deep-copies `original` (any live or template object) under `parent` (a root of the
    /// active scene when null), remapping references inside the copy; awake runs before return.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    /// Marks now, removes at the end of the frame (after `delay` seconds of scaled time).
    void destroy(GameObject& object, float delay = 0);
    /// Removes one component at the end of the frame.
    void destroy(Component& component);
    /// Removes at once with onDisable/onDestroy; for the engine's own use.
    void destroyImmediate(GameObject& object);
    /// The root and its subtree survive single-mode scene loads.
    void dontDestroyOnLoad(GameObject& root);

    // ---- lookups across loaded scenes (templates never match) ----
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachRoot([&](GameObject& root) {
            found = root.getComponentInChildren<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachRoot([&](GameObject& root) {
            for (T* t : root.getComponentsInChildren<T>(includeInactive))
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// First active object with this name, or by path "Root/Child/Grandchild".
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    /// Calls fn on each root of every loaded scene (DontDestroyOnLoad included) until false.
    void forEachRoot(const std::function<bool(GameObject&)>& fn) const;

    // ---- services ----
    SceneManager& scenes() { return *sceneManager_; }
    Templates& templates() { return *templates_; }
    Assets& assets() { return *assets_; }
    const TypeRegistry& types() const { return *config_.types; }
    Random& random() { return random_; }
    /// This World's clock; Time reads the current World's (see time.h).
    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    void addSubsystem(std::unique_ptr<Subsystem> subsystem);
    template <class T>
    T* subsystem() const {
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Asks the program to exit after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Tells every active component that the app was paused (focus lost) or resumed.
    void broadcastApplicationPause(bool paused);

private:
    friend struct WorldAccess;  // graphOf and schedulerOf, for the engine only

    void runFixedSteps();
    /// Calls `phase` on every subsystem, by index: one added during the loop (a press that
    /// installs a service) joins it at the end instead of invalidating the iteration.
    void eachSubsystem(void (Subsystem::*phase)());

    WorldConfig config_;
    Random random_;
    FrameClock clock_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ObjectGraph> graph_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<Assets> assets_;
    bool stepping_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace eng
