// World: every loaded scene and object, the frame loop, timed calls and sequences.
#pragma once

#include "base/random.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/subsystem.h"
#include "engine/scene/transform.h"

#include <deque>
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

    /// Runs one frame of `frameDelta` unscaled seconds (see the order in world.cpp).
    void step(float frameDelta);
    /// Unloads everything, calling onApplicationQuit, onDisable and onDestroy.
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

    // ---- used by GameObject, Transform, Component and the loaders ----
    void reparent(GameObject& object, GameObject* newParent);
    int siblingIndex(const GameObject& object) const;
    void setSiblingIndex(GameObject& object, int index);
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void attached(Component& component, bool runLifecycle);
    /// A dormant object: no calls until activate() (loaders build whole trees this way).
    GameObject& createDormant(std::string name, Scene* scene, GameObject* parent);
    /// Wakes dormant trees: awake for all (priority, then order), then onEnable, queue start.
    void activate(const std::vector<GameObject*>& roots);
    /// Copies a tree dormant, with references remapped; the caller activates it.
    GameObject& cloneDormant(const GameObject& original, Scene* scene, GameObject* parent);
    Scene& createScene(std::string name, int buildIndex);
    void unloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& dontDestroyScene() { return *dontDestroyScene_; }
    /// Holds template prototypes: never active, never found.
    Scene& prototypeScene() { return *prototypeScene_; }
    /// Start for every component awoken and enabled since the last start pass.
    void runStartPass();

    // ---- timed calls and sequences ----
    void addInvoke(Component& owner, const std::string& name, float delay, float period,
                   std::function<void()> fn);
    void cancelInvokes(const Component& owner, const std::string* name);
    bool isInvoking(const Component& owner, const std::string& name) const;
    SequenceHandle startSequence(Component& owner, Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopSequences(const Component& owner);

private:
    struct InvokeEntry;
    struct SequenceEntry;
    struct DelayedDestroy;

    void collectActivation(GameObject& go, bool parentActive, std::vector<GameObject*>& woke,
                           std::vector<GameObject*>& slept);
    void refreshActive(GameObject& root);
    void deactivateCallbacks(const std::vector<GameObject*>& objects);
    void wake(const std::vector<GameObject*>& objects);
    void queueStart(Component& c);
    void markForDestroy(GameObject& go);
    void processRemovals();
    void freeObject(GameObject& go);
    void detach(GameObject& go);
    void runPass(std::vector<Component*>& list, void (Component::*call)(), std::uint16_t optOut);
    void runFixedSteps();
    void runInvokes();
    void resumeSequences(bool fixedStepWaiters);
    void resume(std::size_t index);
    void sweepSequences();
    void compactLists();
    void stopSequencesOfObject(const GameObject& go);

    WorldConfig config_;
    Random random_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<Assets> assets_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyScene_;
    std::unique_ptr<Scene> prototypeScene_;
    std::vector<std::unique_ptr<GameObject>> objects_;

    std::uint64_t nextOrder_ = 1;
    std::vector<Component*> updateList_, fixedList_, lateList_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool listsNeedCompaction_ = false;
    double fixedAccumulator_ = 0;

    // Deques: entries keep their address while callbacks add more.
    std::deque<InvokeEntry> invokes_;
    std::deque<SequenceEntry> sequences_;
    std::uint64_t fixedStepCount_ = 0;
    int sequenceDepth_ = 0;  // sequences being resumed; entries are only erased at 0
    int invokeDepth_ = 0;    // timed calls being fired; likewise
    std::uint64_t nextSequenceId_ = 1;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace eng
