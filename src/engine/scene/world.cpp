#include "engine/scene/world.h"

#include "base/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/clone.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace eng {

struct World::InvokeEntry {
    Component* owner;
    std::weak_ptr<char> life;
    std::string name;
    double due;
    float period;  // 0 for a single call
    std::function<void()> fn;
    bool cancelled = false;
};

struct World::SequenceEntry {
    Sequence::Handle handle;
    Component* owner;
    std::weak_ptr<char> life;
    std::uint64_t id;
    SequenceWait::Kind kind = SequenceWait::Kind::Frame;
    double due = 0;
    std::int64_t readyFrame = 0;
    std::uint64_t readyStep = 0;
    bool running = false;
    bool stopped = false;
};

struct World::DelayedDestroy {
    Ref<GameObject> target;
    double due;
};

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
// Frame deltas are floats summed into a double clock: a wait of 0.1 s must end on the fifth
// 0.02 s frame, not the sixth, so due times are compared with this slack.
constexpr double kTimeSlack = 1e-5;

bool byPriorityThenOrder(const Component* a, const Component* b) {
    if (a->executionPriority() != b->executionPriority())
        return a->executionPriority() < b->executionPriority();
    return a->executionOrder() < b->executionOrder();
}
}  // namespace

World::World(WorldConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      sceneManager_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<Templates>(*this)),
      assets_(std::make_unique<Assets>(*this)),
      dontDestroyScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      prototypeScene_(std::make_unique<Scene>("(templates)", -1)) {
    FM_ASSERT(config_.types != nullptr, "a World needs a TypeRegistry");
    Time::s_ = Time::State{};
    dontDestroyScene_->loaded_ = true;
}

World::~World() {
    shutdown();
}

// ---------------------------------------------------------------------------------------------
// The frame. Every frame runs these phases in this order; tests/engine/scene pins it.
//  1. Scene loads requested earlier: awake for every new object (priority, then file order),
//     onEnable, sceneLoaded(name, index) for a single-mode load (the first scene included),
//     then start.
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
    Time::State& t = Time::s_;
    t.unscaledDeltaTime = frameDelta;
    t.deltaTime = frameDelta * t.timeScale;
    t.unscaledTime += frameDelta;
    t.time += t.deltaTime;
    ++t.frameCount;

    sceneManager_->processPending();  // 1
    for (auto& s : subsystems_)
        s->pollInput();                                              // 2
    runFixedSteps();                                                 // 3
    runStartPass();                                                  // 4
    runPass(updateList_, &Component::update, Component::kNoUpdate);  // 5
    runInvokes();
    resumeSequences(false);
    for (auto& s : subsystems_)
        s->animate(t.deltaTime);                                     // 6
    runPass(lateList_, &Component::lateUpdate, Component::kNoLate);  // 7
    for (auto& s : subsystems_)
        s->render();    // 8
    processRemovals();  // 9
    sceneManager_->processUnloads();
    for (auto& s : subsystems_)
        s->endFrame();
}

void World::runFixedSteps() {
    Time::State& t = Time::s_;
    fixedAccumulator_ += t.deltaTime;
    const double step = t.fixedDeltaTime;
    int steps = 0;
    // The small tolerance keeps a 0.02 s frame at exactly one step despite float rounding.
    while (fixedAccumulator_ >= step - 1e-6 && steps < kMaxFixedStepsPerFrame) {
        ++fixedStepCount_;
        t.inFixedStep = true;
        runStartPass();
        runPass(fixedList_, &Component::fixedUpdate, Component::kNoFixed);
        for (auto& s : subsystems_)
            s->fixedStep(t.fixedDeltaTime);
        for (auto& s : subsystems_)
            s->afterFixedStep();
        resumeSequences(true);
        t.inFixedStep = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // Far behind (a long hitch): drop the backlog instead of spiralling.
    if (fixedAccumulator_ > step) fixedAccumulator_ = 0;
}

void World::runPass(std::vector<Component*>& list, void (Component::*call)(),
                    std::uint16_t optOut) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->has(optOut) || !c->isActiveAndEnabled()) continue;
        (c->*call)();
        if (c->has(optOut)) listsNeedCompaction_ = true;
    }
}

void World::runStartPass() {
    // Starts may create objects whose starts must also run before the next update.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), byPriorityThenOrder);
        for (Component* c : batch) {
            c->flags_ &= static_cast<std::uint16_t>(~Component::kStartQueued);
            if (c->has(Component::kStarted) || !c->has(Component::kAwoken)) continue;
            // Disabled or inactive components are queued again when they come back.
            if (!c->isActiveAndEnabled()) continue;
            c->flags_ |= Component::kStarted;
            c->start();
            auto insertSorted = [c](std::vector<Component*>& list) {
                auto at = std::upper_bound(list.begin(), list.end(), c,
                                           [](const Component* a, const Component* b) {
                                               return a->executionOrder() < b->executionOrder();
                                           });
                list.insert(at, c);
            };
            if (!c->has(Component::kNoUpdate)) insertSorted(updateList_);
            if (!c->has(Component::kNoFixed)) insertSorted(fixedList_);
            if (!c->has(Component::kNoLate)) insertSorted(lateList_);
            c->flags_ |= Component::kOnLists;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Objects and activation
// ---------------------------------------------------------------------------------------------

GameObject& World::createDormant(std::string name, Scene* scene, GameObject* parent) {
    if (!scene) scene = parent ? parent->scene_ : sceneManager_->activeSceneOrCreate();
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, scene, std::move(name)));
    GameObject& go = *owned;
    go.poolIndex_ = objects_.size();
    go.dormant_ = true;
    go.activeInHierarchy_ = false;
    objects_.push_back(std::move(owned));
    go.transform_->order_ = nextOrder_++;
    if (parent) {
        go.parent_ = parent;
        go.scene_ = parent->scene_;
        parent->children_.push_back(&go);
    } else {
        scene->roots_.push_back(&go);
    }
    return go;
}

GameObject& World::createObject(std::string name, Scene* scene, GameObject* parent) {
    GameObject& go = createDormant(std::move(name), scene, parent);
    activate({&go});
    return go;
}

void World::activate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> woke, slept;
    for (GameObject* root : roots) {
        if (root->scene_ == prototypeScene_.get()) continue;  // prototypes never wake
        root->visit(true, [](const GameObject& g) {
            const_cast<GameObject&>(g).dormant_ = false;
            return true;
        });
        bool parentActive = !root->parent_ || root->parent_->activeInHierarchy_;
        collectActivation(*root, parentActive, woke, slept);
    }
    wake(woke);
}

void World::collectActivation(GameObject& go, bool parentActive, std::vector<GameObject*>& woke,
                              std::vector<GameObject*>& slept) {
    bool now = parentActive && go.activeSelf_ && !go.dormant_ && go.scene_ != prototypeScene_.get();
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        (now ? woke : slept).push_back(&go);
    }
    for (GameObject* child : go.children_)
        collectActivation(*child, now, woke, slept);
}

void World::refreshActive(GameObject& root) {
    if (root.dormant_) return;
    std::vector<GameObject*> woke, slept;
    bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    collectActivation(root, parentActive, woke, slept);
    deactivateCallbacks(slept);
    wake(woke);
}

void World::wake(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return;
    std::vector<Component*> comps;
    for (GameObject* go : objects)
        for (auto& c : go->components_)
            comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
        return a->executionPriority() < b->executionPriority();
    });
    auto live = [](const Component* c) {
        return c->owner_->activeInHierarchy_ && !c->owner_->marked_ && !c->has(Component::kMarked);
    };
    for (Component* c : comps) {
        if (c->has(Component::kAwoken) || !live(c)) continue;
        c->flags_ |= Component::kAwoken;
        c->awake();
    }
    for (Component* c : comps) {
        if (!c->has(Component::kAwoken) || !c->enabled_ || c->has(Component::kEnabledCalled) ||
            !live(c))
            continue;
        c->flags_ |= Component::kEnabledCalled;
        c->onEnable();
    }
    for (Component* c : comps)
        if (c->has(Component::kAwoken) && c->enabled_ && live(c)) queueStart(*c);
}

void World::deactivateCallbacks(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) {
        stopSequencesOfObject(*go);
        for (auto& c : go->components_) {
            if (!c->has(Component::kEnabledCalled)) continue;
            c->flags_ &= static_cast<std::uint16_t>(~Component::kEnabledCalled);
            c->onDisable();
        }
    }
}

void World::queueStart(Component& c) {
    if (c.has(Component::kStarted) || c.has(Component::kStartQueued)) return;
    c.flags_ |= Component::kStartQueued;
    startQueue_.push_back(&c);
}

void World::attached(Component& c, bool runLifecycle) {
    c.order_ = nextOrder_++;
    if (const TypeDesc* d = config_.types->describe(c)) c.priority_ = d->priority();
    if (!runLifecycle || !c.owner_->activeInHierarchy_ || c.owner_->marked_) return;
    c.flags_ |= Component::kAwoken;
    c.awake();
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.has(Component::kMarked)) {
        c.flags_ |= Component::kEnabledCalled;
        c.onEnable();
        queueStart(c);
    }
}

void World::setActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    go.activeSelf_ = active;
    refreshActive(go);
}

void World::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    if (!c.owner_->activeInHierarchy_ || c.owner_->marked_ || !c.has(Component::kAwoken)) return;
    if (enabled && !c.has(Component::kEnabledCalled)) {
        c.flags_ |= Component::kEnabledCalled;
        c.onEnable();
        queueStart(c);
    } else if (!enabled && c.has(Component::kEnabledCalled)) {
        c.flags_ &= static_cast<std::uint16_t>(~Component::kEnabledCalled);
        c.onDisable();
    }
}

void World::detach(GameObject& go) {
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), &go), list.end());
    go.parent_ = nullptr;
}

void World::reparent(GameObject& go, GameObject* newParent) {
    if (go.parent_ == newParent) return;
    detach(go);
    if (newParent) {
        go.parent_ = newParent;
        newParent->children_.push_back(&go);
        if (newParent->scene_ != go.scene_) {
            Scene* s = newParent->scene_;
            go.visit(true, [s](const GameObject& g) {
                const_cast<GameObject&>(g).scene_ = s;
                return true;
            });
        }
    } else {
        go.scene_->roots_.push_back(&go);
    }
    go.transform_->invalidate();
    refreshActive(go);
}

int World::siblingIndex(const GameObject& go) const {
    const auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find(list.begin(), list.end(), &go);
    return static_cast<int>(it - list.begin());
}

void World::setSiblingIndex(GameObject& go, int index) {
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), &go), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &go);
}

void World::dontDestroyOnLoad(GameObject& go) {
    if (go.parent_) {
        log::warn("dontDestroyOnLoad(\"{}\"): only root objects can survive loads; ignored",
                  go.name());
        return;
    }
    if (go.scene_ == dontDestroyScene_.get()) return;
    detach(go);
    Scene* s = dontDestroyScene_.get();
    go.visit(true, [s](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = s;
        return true;
    });
    s->roots_.push_back(&go);
}

// ---------------------------------------------------------------------------------------------
// Instantiation
// ---------------------------------------------------------------------------------------------

GameObject& World::cloneDormant(const GameObject& original, Scene* scene, GameObject* parent) {
    CloneContext ctx;
    GameObject& copy = cloneTree(*this, original, scene, parent, ctx);
    copyClonedFields(*this, ctx);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    GameObject* p = parent ? &parent->gameObject() : nullptr;
    GameObject& copy = cloneDormant(original, nullptr, p);
    copy.setName(original.name() + "(Clone)");
    if (worldPositionStays) {
        copy.transform().setPosition(original.transform().position());
        copy.transform().setRotation(original.transform().rotation());
    }
    activate({&copy});
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
    GameObject* p = parent ? &parent->gameObject() : nullptr;
    GameObject& copy = cloneDormant(original, nullptr, p);
    copy.setName(original.name() + "(Clone)");
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    activate({&copy});
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Removal
// ---------------------------------------------------------------------------------------------

void World::destroy(GameObject& go, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(&go), Time::time() + delay});
        return;
    }
    markForDestroy(go);
}

void World::markForDestroy(GameObject& go) {
    if (go.marked_) return;
    destroyQueue_.push_back(&go);
    go.visit(true, [](const GameObject& g) {
        auto& m = const_cast<GameObject&>(g);
        m.marked_ = true;
        for (auto& c : m.components_)
            c->flags_ |= Component::kMarked;
        return true;
    });
}

void World::destroy(Component& c) {
    FM_ASSERT(&c != c.owner_->transform_, "a Transform is removed only with its object");
    if (c.has(Component::kMarked)) return;
    c.flags_ |= Component::kMarked;
    componentDestroyQueue_.push_back(&c);
}

void World::destroyImmediate(GameObject& go) {
    markForDestroy(go);
    processRemovals();
}

void World::processRemovals() {
    for (int round = 0; round < 16; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) break;
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        // Only top-most marked objects are freed directly; their subtrees go with them.
        std::erase_if(objs, [](GameObject* g) { return g->parent_ && g->parent_->marked_; });
        std::erase_if(comps, [](Component* c) { return c->owner_->marked_; });

        for (Component* c : comps) {
            if (c->has(Component::kEnabledCalled)) c->onDisable();
            if (c->has(Component::kAwoken)) c->onDestroy();
            stopSequences(*c);
        }
        std::vector<GameObject*> subtree;
        for (GameObject* root : objs)
            root->visit(true, [&subtree](const GameObject& g) {
                subtree.push_back(const_cast<GameObject*>(&g));
                return true;
            });
        for (GameObject* g : subtree) {
            stopSequencesOfObject(*g);
            for (auto& c : g->components_)
                if (c->has(Component::kEnabledCalled)) {
                    c->flags_ &= static_cast<std::uint16_t>(~Component::kEnabledCalled);
                    c->onDisable();
                }
        }
        for (GameObject* g : subtree)
            for (auto& c : g->components_)
                if (c->has(Component::kAwoken)) c->onDestroy();

        compactLists();
        for (Component* c : comps) {
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* root : objs) {
            detach(*root);
            freeObject(*root);
        }
    }
    if (listsNeedCompaction_) compactLists();
    sweepSequences();
    if (invokeDepth_ == 0)
        std::erase_if(invokes_,
                      [](const InvokeEntry& e) { return e.cancelled || e.life.expired(); });
}

void World::compactLists() {
    auto dead = [](Component* c) { return c->has(Component::kMarked) || c->owner_->marked_; };
    std::erase_if(updateList_,
                  [&](Component* c) { return dead(c) || c->has(Component::kNoUpdate); });
    std::erase_if(fixedList_, [&](Component* c) { return dead(c) || c->has(Component::kNoFixed); });
    std::erase_if(lateList_, [&](Component* c) { return dead(c) || c->has(Component::kNoLate); });
    std::erase_if(startQueue_, dead);
    listsNeedCompaction_ = false;
}

void World::freeObject(GameObject& go) {
    // Children first: each leaves the pool by swapping with the last entry.
    while (!go.children_.empty()) {
        GameObject* child = go.children_.back();
        go.children_.pop_back();
        child->parent_ = nullptr;
        freeObject(*child);
    }
    std::size_t i = go.poolIndex_;
    FM_ASSERT(i < objects_.size() && objects_[i].get() == &go, "object pool index out of sync");
    if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->poolIndex_ = i;
    }
    objects_.pop_back();
}

void World::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    forEachRoot([](GameObject& root) {
        for (Component* c : root.getComponentsInChildren<Component>(false))
            c->onApplicationQuit();
        return true;
    });
    for (auto& scene : scenes_) {
        for (auto& s : subsystems_)
            s->sceneUnloading(*scene);
        for (GameObject* root : std::vector<GameObject*>(scene->roots_))
            markForDestroy(*root);
    }
    for (GameObject* root : std::vector<GameObject*>(dontDestroyScene_->roots_))
        markForDestroy(*root);
    processRemovals();
    for (GameObject* root : std::vector<GameObject*>(prototypeScene_->roots_)) {
        detach(*root);
        freeObject(*root);
    }
    scenes_.clear();
    for (auto& s : subsystems_)
        s->endFrame();
    // Last added goes first: a backend may rely on one added before it (the renderer on the
    // window's GL context).
    while (!subsystems_.empty())
        subsystems_.pop_back();
}

Scene& World::createScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *scenes_.back();
}

void World::unloadScene(Scene& scene) {
    for (auto& s : subsystems_)
        s->sceneUnloading(scene);
    scene.unloading_ = true;
    for (GameObject* root : std::vector<GameObject*>(scene.roots_))
        markForDestroy(*root);
    processRemovals();
    std::erase_if(scenes_, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

// ---------------------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------------------

void World::forEachRoot(const std::function<bool(GameObject&)>& fn) const {
    for (const auto& scene : scenes_)
        for (GameObject* root : scene->roots_)
            if (!fn(*root)) return;
    for (GameObject* root : dontDestroyScene_->roots_)
        if (!fn(*root)) return;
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
        root.visit(false, [&](const GameObject& g) {
            if (g.name() == nameOrPath) found = const_cast<GameObject*>(&g);
            return found == nullptr;
        });
        return found == nullptr;
    });
    return found;
}

GameObject* World::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachRoot([&](GameObject& root) {
        root.visit(false, [&](const GameObject& g) {
            if (g.tag() == tag) found = const_cast<GameObject*>(&g);
            return found == nullptr;
        });
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachRoot([&](GameObject& root) {
        root.visit(false, [&](const GameObject& g) {
            if (g.tag() == tag) out.push_back(const_cast<GameObject*>(&g));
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

// ---------------------------------------------------------------------------------------------
// Timed calls
// ---------------------------------------------------------------------------------------------

void World::addInvoke(Component& owner, const std::string& name, float delay, float period,
                      std::function<void()> fn) {
    invokes_.push_back({&owner, owner.lifeToken(), name, Time::time() + std::max(0.0f, delay),
                        std::max(0.0f, period), std::move(fn)});
}

void World::cancelInvokes(const Component& owner, const std::string* name) {
    for (InvokeEntry& e : invokes_)
        if (e.owner == &owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::isInvoking(const Component& owner, const std::string& name) const {
    for (const InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner == &owner && e.name == name && !e.life.expired()) return true;
    return false;
}

void World::runInvokes() {
    if (Time::timeScale() == 0) return;
    const double now = Time::time();
    // Entries added by these calls wait for the next frame.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        if (e.life.expired() || e.owner->has(Component::kMarked)) {
            e.cancelled = true;
            continue;
        }
        if (now + kTimeSlack < e.due) continue;
        if (e.period > 0) {
            e.due += e.period;
            if (e.due < now) e.due = now + e.period;  // after a hitch, do not fire in a burst
        } else {
            e.cancelled = true;
        }
        ++invokeDepth_;
        e.fn();
        --invokeDepth_;
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });

    std::vector<GameObject*> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        GameObject* g = d.target.get();
        if (!g) return true;
        if (now + kTimeSlack < d.due) return false;
        due.push_back(g);
        return true;
    });
    for (GameObject* g : due)
        markForDestroy(*g);
}

// ---------------------------------------------------------------------------------------------
// Sequences
// ---------------------------------------------------------------------------------------------

SequenceHandle World::startSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    if (!owner.owner_->activeInHierarchy_ || owner.owner_->marked_ ||
        owner.has(Component::kMarked)) {
        log::warn("startSequence on \"{}\": its object is inactive or being removed; not started",
                  owner.name());
        h.destroy();
        return {};
    }
    std::uint64_t id = nextSequenceId_++;
    sequences_.push_back({h, &owner, owner.lifeToken(), id});
    resume(sequences_.size() - 1);
    return {id};
}

void World::resume(std::size_t index) {
    SequenceEntry& e = sequences_[index];
    Sequence::Handle h = e.handle;
    e.running = true;
    ++sequenceDepth_;
    h.resume();
    --sequenceDepth_;
    e.running = false;
    if (e.stopped || h.done()) {
        e.stopped = true;
        e.handle = {};
        h.destroy();
        return;
    }
    const SequenceWait& w = h.promise().wait;
    e.kind = w.kind;
    e.due = Time::time() + w.seconds;
    e.readyFrame = Time::frameCount() + 1;
    e.readyStep = fixedStepCount_ + 1;
}

void World::resumeSequences(bool fixedStepWaiters) {
    if (Time::timeScale() == 0) return;
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceEntry& e = sequences_[i];
        if (e.stopped || e.running) continue;
        if (e.life.expired() || e.owner->has(Component::kMarked)) {
            stopSequence({e.id});
            continue;
        }
        bool ready;
        if (fixedStepWaiters) {
            ready = e.kind == SequenceWait::Kind::FixedStep && fixedStepCount_ >= e.readyStep;
        } else if (e.kind == SequenceWait::Kind::Frame) {
            ready = Time::frameCount() >= e.readyFrame;
        } else if (e.kind == SequenceWait::Kind::Seconds) {
            ready = Time::frameCount() >= e.readyFrame && Time::time() + kTimeSlack >= e.due;
        } else {
            ready = false;
        }
        if (ready) resume(i);
    }
    sweepSequences();
}

void World::stopSequence(SequenceHandle handle) {
    for (SequenceEntry& e : sequences_) {
        if (e.id != handle.id || e.stopped) continue;
        e.stopped = true;
        // A sequence stopping itself is freed once it suspends.
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
        return;
    }
}

void World::stopSequences(const Component& owner) {
    for (SequenceEntry& e : sequences_)
        if (e.owner == &owner && !e.stopped) stopSequence({e.id});
}

void World::stopSequencesOfObject(const GameObject& go) {
    for (auto& c : go.components_)
        stopSequences(*c);
}

void World::sweepSequences() {
    if (sequenceDepth_ > 0) return;
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.stopped && !e.running; });
}

}  // namespace eng
