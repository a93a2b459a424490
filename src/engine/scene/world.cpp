#include "engine/scene/world.h"

#include "engine/scene/assets.h"
#include "engine/scene/detail/object_graph.h"
#include "engine/scene/detail/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"

namespace eng {

/// The one way into a World's private parts (see graphOf and schedulerOf).
struct WorldAccess {
    static ObjectGraph& graph(World& w) { return *w.graph_; }
    static Scheduler& scheduler(World& w) { return *w.scheduler_; }
};

ObjectGraph& graphOf(World& world) {
    return WorldAccess::graph(world);
}

Scheduler& schedulerOf(World& world) {
    return WorldAccess::scheduler(world);
}

World::World(WorldConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      scheduler_(std::make_unique<Scheduler>(clock_)),
      graph_(std::make_unique<ObjectGraph>(*this, *scheduler_, clock_, subsystems_)),
      sceneManager_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<Templates>(*this)),
      assets_(std::make_unique<Assets>(*this)) {
    FM_ASSERT(config_.types != nullptr, "a World needs a TypeRegistry");
    if (Time::current_ == &Time::idle_) Time::current_ = &clock_;
}

World::~World() {
    shutdown();
    if (Time::current_ == &clock_) Time::current_ = &Time::idle_;
}

// ---------------------------------------------------------------------------------------------
// The frame. Every frame runs these phases in this order; tests/engine/scene pins it.
//  1. Scene loads requested earlier: awake for every new object (priority, then file order),
//     onEnable, sceneLoaded(name, index) for a single-mode load (the first scene included),
//     then start. Additive loads create their objects dormant here within a per-frame budget
//     and each scene wakes as above, whole, in the frame its last object is created.
//  2. Input: subsystems poll devices; the UI event system dispatches pointer and drag events.
//  3. Fixed steps, 0 to 8, each fixedDeltaTime (0.02 s) of scaled time. Each one: start for
//     components created since the last start pass (nothing gets a physics call before its
//     start), fixedUpdate, the physics step, contact callbacks, then sequences waiting for a
//     physics step. While they run, Time::deltaTime reads fixedDeltaTime.
//  4. start for components that became active this frame.
//  5. update, then due timed calls and delayed removals, then sequences waiting on a frame or
//     on seconds. At time scale 0 only update runs (with delta 0).
//  6. Navigation agents move, animation state machines advance and write bone poses.
//  7. lateUpdate: bone edits made here override the pose.
//  8. Render: per camera in depth order, then screen canvases; present.
//  9. End of frame: removals (onDisable, onDestroy, free), then pending scene unloads.
// ---------------------------------------------------------------------------------------------
void World::step(float frameDelta) {
    FM_ASSERT(!stepping_, "World::step called from inside the same World's step");
    stepping_ = true;
    Time::current_ = &clock_;  // and it stays current after the step
    clock_.beginFrame(frameDelta);

    sceneManager_->processPending();  // 1
    // By index: a click handled here may add a subsystem (one made on first use).
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->pollInput();  // 2
    runFixedSteps();                  // 3
    graph_->runStartPass();           // 4
    graph_->runUpdates();             // 5
    scheduler_->runDueInvokes();
    graph_->markDueRemovals();
    scheduler_->resumeSequences(false);
    for (auto& s : subsystems_)
        s->animate(clock_.deltaTime());  // 6
    graph_->runLateUpdates();            // 7
    for (auto& s : subsystems_)
        s->render();            // 8
    graph_->processRemovals();  // 9
    sceneManager_->processUnloads();
    for (auto& s : subsystems_)
        s->endFrame();
    stepping_ = false;
}

void World::runFixedSteps() {
    while (clock_.beginFixedStep()) {
        graph_->runStartPass();
        graph_->runFixedUpdates();
        for (auto& s : subsystems_)
            s->fixedStep(clock_.fixedDeltaTime());
        for (auto& s : subsystems_)
            s->afterFixedStep();
        scheduler_->resumeSequences(true);
        clock_.endFixedStep();
    }
}

void World::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    forEachRoot([](GameObject& root) {
        for (Component* c : root.getComponentsInChildren<Component>(false))
            c->onApplicationQuit();
        return true;
    });
    graph_->unloadAll();
    for (auto& s : subsystems_)
        s->endFrame();
    // Last added goes first: a backend may rely on one added before it (the renderer on the
    // window's GL context).
    while (!subsystems_.empty())
        subsystems_.pop_back();
}

// ---- objects ----

GameObject& World::createObject(std::string name, Scene* scene, GameObject* parent) {
    GameObject& go = graph_->createDormant(std::move(name), scene, parent);
    graph_->activate({&go});
    return go;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    GameObject* p = parent ? &parent->gameObject() : nullptr;
    GameObject& copy = graph_->cloneDormant(original, nullptr, p);
    copy.setName(original.name() + "(Clone)");
    if (worldPositionStays) {
        copy.transform().setPosition(original.transform().position());
        copy.transform().setRotation(original.transform().rotation());
    }
    graph_->activate({&copy});
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
    GameObject* p = parent ? &parent->gameObject() : nullptr;
    GameObject& copy = graph_->cloneDormant(original, nullptr, p);
    copy.setName(original.name() + "(Clone)");
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    graph_->activate({&copy});
    return copy;
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0)
        graph_->markForDestroyAt(object, clock_.time() + delay);
    else
        graph_->markForDestroy(object);
}

void World::destroy(Component& component) {
    graph_->markForDestroy(component);
}

void World::destroyImmediate(GameObject& object) {
    graph_->markForDestroy(object);
    graph_->processRemovals();
}

void World::dontDestroyOnLoad(GameObject& root) {
    graph_->dontDestroyOnLoad(root);
}

// ---- lookups ----

void World::forEachRoot(const std::function<bool(GameObject&)>& fn) const {
    graph_->forEachRoot(fn);
}

GameObject* World::find(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        forEachRoot([&](GameObject& root) {
            if (!root.activeInHierarchy() || root.name() != rootName) return true;
            Transform* t = root.transform().find(rest);
            if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
            return found == nullptr;
        });
        return found;
    }
    forEachRoot([&](GameObject& root) {
        root.visit(false, [&](GameObject& g) {
            if (g.name() == nameOrPath) found = &g;
            return found == nullptr;
        });
        return found == nullptr;
    });
    return found;
}

GameObject* World::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachRoot([&](GameObject& root) {
        root.visit(false, [&](GameObject& g) {
            if (g.tag() == tag) found = &g;
            return found == nullptr;
        });
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachRoot([&](GameObject& root) {
        root.visit(false, [&](GameObject& g) {
            if (g.tag() == tag) out.push_back(&g);
            return true;
        });
        return true;
    });
    return out;
}

void World::addSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
}

void World::broadcastApplicationPause(bool paused) {
    std::vector<Component*> all;
    forEachRoot([&](GameObject& root) {
        for (Component* c : root.getComponentsInChildren<Component>(false))
            all.push_back(c);
        return true;
    });
    for (Component* c : all)
        if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

}  // namespace eng
