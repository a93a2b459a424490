// ObjectGraph: a World's scenes and objects, their activation, passes and removal.
// Engine-private: only src/engine/scene includes headers under detail/. Game code goes through
// World, GameObject, Transform and Component, which call in here.
#pragma once

#ifndef FM_ENGINE_SCENE_PRIVATE
#error "engine/scene/detail/ is private to src/engine/scene; include world.h or component.h"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
class FrameClock;
class GameObject;
class Scene;
class Scheduler;
class Subsystem;
class World;

class ObjectGraph {
public:
    using Subsystems = std::vector<std::unique_ptr<Subsystem>>;
    ObjectGraph(World& world, Scheduler& scheduler, const FrameClock& clock,
                const Subsystems& subsystems);
    ~ObjectGraph();
    ObjectGraph(const ObjectGraph&) = delete;
    ObjectGraph& operator=(const ObjectGraph&) = delete;

    // ---- hierarchy and activation ----
    void reparent(GameObject& object, GameObject* newParent);
    int siblingIndex(const GameObject& object) const;
    void setSiblingIndex(GameObject& object, int index);
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    /// A component was added to its object: order, priority and (if asked) awake/onEnable.
    void attached(Component& component, bool runLifecycle);
    /// Moves a root and its subtree into the scene that survives single-mode loads.
    void dontDestroyOnLoad(GameObject& root);

    // ---- dormant trees ----
    /// A dormant object: no calls until activate() (loaders build whole trees this way).
    GameObject& createDormant(std::string name, Scene* scene, GameObject* parent);
    /// Wakes dormant trees: awake for all (priority, then order), then onEnable, queue start.
    void activate(const std::vector<GameObject*>& roots);
    /// Copies a tree dormant, with references remapped; the caller activates it.
    GameObject& cloneDormant(const GameObject& original, Scene* scene, GameObject* parent);

    // ---- scenes ----
    Scene& createScene(std::string name, int buildIndex);
    /// Removes the scene's objects at once (onDisable, onDestroy) and forgets the scene.
    void unloadScene(Scene& scene);
    /// A scene built over several frames: its objects are created dormant into it while it is
    /// neither listed nor searched, until publishScene.
    Scene& createLoadingScene(std::string name, int buildIndex);
    /// Lists a loading scene among the loaded ones, last (its objects are then activated).
    void publishScene(Scene& scene);
    /// Frees a loading scene and its dormant objects; none of them has had a call.
    void discardLoadingScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& dontDestroyScene() { return *dontDestroyScene_; }
    /// Holds template prototypes: never active, never found.
    Scene& prototypeScene() { return *prototypeScene_; }
    /// Calls fn on each root of every loaded scene (DontDestroyOnLoad included) until false.
    void forEachRoot(const std::function<bool(GameObject&)>& fn) const;

    // ---- passes ----
    /// Start for every component awoken and enabled since the last start pass.
    void runStartPass();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();

    // ---- removal ----
    /// Marks the object and its subtree now; they are removed by processRemovals.
    void markForDestroy(GameObject& object);
    /// Marks the object once scaled time reaches `due`.
    void markForDestroyAt(GameObject& object, double due);
    /// Frame phase 5: marks the delayed removals that are due (none while time is stopped).
    void markDueRemovals();
    void markForDestroy(Component& component);
    /// onDisable, onDestroy and free for everything marked, including what those calls mark.
    void processRemovals();
    /// Removes every scene's objects and the prototypes, for World::shutdown.
    void unloadAll();

private:
    struct DelayedDestroy;

    void collectActivation(GameObject& go, bool parentActive, std::vector<GameObject*>& woke,
                           std::vector<GameObject*>& slept);
    void refreshActive(GameObject& root);
    void deactivateCallbacks(const std::vector<GameObject*>& objects);
    void wake(const std::vector<GameObject*>& objects);
    void queueStart(Component& c);
    void startBatch(std::vector<Component*>& batch);
    void removeRound();
    void freeObject(GameObject& go);
    void detach(GameObject& go);
    void moveToScene(GameObject& root, Scene& scene);
    std::unique_ptr<Scene> takeLoadingScene(Scene& scene);
    void runPass(std::vector<Component*>& list, void (Component::*call)(), std::uint16_t optOut);
    void compactLists();

    World& world_;
    Scheduler& scheduler_;
    const FrameClock& clock_;
    const Subsystems& subsystems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> loadingScenes_;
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
};

/// The object graph of a World; for GameObject, Transform, Component and the loaders.
ObjectGraph& graphOf(World& world);

}  // namespace eng
