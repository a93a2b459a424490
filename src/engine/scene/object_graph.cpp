/*
 * Owns a world's game objects and scenes and drives the component callbacks from awake to
 * onDestroy. Objects are created dormant, with no callbacks; activate wakes them and queues their
 * starts, and the start pass runs those and puts the components on the update lists. Removal has
 * two steps: marking only sets flags and fills queues, while processRemovals runs the last
 * callbacks, clears the lists of raw pointers and then frees. Component flags record which
 * callbacks have run, and callbacks may re-enter this code, so flags are mostly set before a call
 * and conditions tested again after it.
 */
#include "engine/scene/detail/object_graph.h"

#include "base/log.h"
#include "engine/scene/clone.h"
#include "engine/scene/detail/scheduler.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

// The Ref is weak because the target may be freed by other means before it is due; markDueRemovals
// then just drops the entry.
struct ObjectGraph::DelayedDestroy {
    Ref<GameObject> target;
    double due;
};

namespace {
// A start may create objects whose starts run in the next round, and a removal callback may
// mark more for removal; either can go on for ever, so the rounds are capped and what is still
// pending is reported.
constexpr int kMaxStartRounds = 64;
constexpr int kMaxRemovalRounds = 16;

// Lower values come first: priority -5 with order 9 runs before priority 0 with order 1, and order
// decides only between equal priorities.
bool byPriorityThenOrder(const Component* a, const Component* b) {
    if (a->executionPriority() != b->executionPriority())
        return a->executionPriority() < b->executionPriority();
    return a->executionOrder() < b->executionOrder();
}

// The Transform is recognised by address, so its label does not depend on a registered type name.
std::string componentLabel(const Component& c) {
    if (&c == &c.transform()) return c.name() + "/Transform";
    return c.name() + "/" + (c.typeName().empty() ? std::string("(unregistered)") : c.typeName());
}

template <class T, class Fn>
std::string listed(const std::vector<T*>& items, Fn&& name) {
    std::string out;
    for (const T* item : items)
        out += (out.empty() ? "" : ", ") + name(*item);
    return out;
}
}  // namespace

ObjectGraph::ObjectGraph(World& world, Scheduler& scheduler, const FrameClock& clock,
                         const Subsystems& subsystems)
    : world_(world),
      scheduler_(scheduler),
      clock_(clock),
      subsystems_(subsystems),
      dontDestroyScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      prototypeScene_(std::make_unique<Scene>("(templates)", -1)) {
    dontDestroyScene_->loaded_ = true;
}

ObjectGraph::~ObjectGraph() = default;

// ---- passes ----

void ObjectGraph::runPass(std::vector<Component*>& list, void (Component::*call)(),
                          std::uint16_t optOut) {
    // An index and a fresh size on each turn keep access in bounds if a callback changes the list,
    // where an iterator could dangle.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->has(optOut) || !c->isActiveAndEnabled()) continue;
        (c->*call)();
        // The flag was clear before the call, so the callback has just opted out. The entry stays,
        // skipped by the test above, until compactLists drops it; erasing it here would shift the
        // entries under the index.
        if (c->has(optOut)) listsNeedCompaction_ = true;
    }
}

void ObjectGraph::runFixedUpdates() {
    runPass(fixedList_, &Component::fixedUpdate, Component::kNoFixed);
}
void ObjectGraph::runUpdates() {
    runPass(updateList_, &Component::update, Component::kNoUpdate);
}
void ObjectGraph::runLateUpdates() {
    runPass(lateList_, &Component::lateUpdate, Component::kNoLate);
}

void ObjectGraph::runStartPass() {
    // Starts may create objects whose starts must also run before the next update.
    for (int round = 0; round < kMaxStartRounds && !startQueue_.empty(); ++round) {
        std::vector<Component*> batch;
        // Emptying the queue first sends components queued by these starts to the next round, so
        // the batch being walked does not grow.
        batch.swap(startQueue_);
        startBatch(batch);
    }
    if (!startQueue_.empty())
        log::error(
            "start pass: still pending after {} rounds (starts creating objects without "
            "end?), left for the next pass: {}",
            kMaxStartRounds, listed(startQueue_, componentLabel));
}

void ObjectGraph::startBatch(std::vector<Component*>& batch) {
    std::stable_sort(batch.begin(), batch.end(), byPriorityThenOrder);
    for (Component* c : batch) {
        // Cleared before the tests below, so that a component skipped here can be queued again;
        // queueStart refuses one that still has this flag.
        c->flags_ &= static_cast<std::uint16_t>(~Component::kStartQueued);
        if (c->has(Component::kStarted) || !c->has(Component::kAwoken)) continue;
        // Disabled or inactive components are queued again when they come back.
        if (!c->isActiveAndEnabled()) continue;
        // Set before the call: if start disables and re-enables its own component, queueStart sees
        // the flag and does not queue a second start.
        c->flags_ |= Component::kStarted;
        c->start();
        // The update lists are sorted by executionOrder alone; priority affects only awake and
        // start. A component with order 5 that starts late goes between 3 and 7 in a list of 3, 7,
        // 9.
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

// ---- objects and activation ----

GameObject& ObjectGraph::createDormant(std::string name, Scene* scene, GameObject* parent) {
    // An explicit scene matters only for a root, since a parent's scene replaces it below.
    if (!scene) scene = parent ? parent->scene_ : world_.scenes().activeSceneOrCreate();
    auto owned = std::unique_ptr<GameObject>(new GameObject(world_, scene, std::move(name)));
    GameObject& go = *owned;
    // This must match the object's slot in objects_; freeObject uses it to remove the object
    // without a search.
    go.poolIndex_ = objects_.size();
    go.dormant_ = true;
    go.activeInHierarchy_ = false;
    objects_.push_back(std::move(owned));
    // Transforms and attached components draw from one counter, so their orders are unique and
    // follow creation.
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

void ObjectGraph::activate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> woke, slept;
    for (GameObject* root : roots) {
        if (root->scene_ == prototypeScene_.get()) continue;  // prototypes never wake
        // The whole tree must lose its dormant state before activation is worked out, because
        // collectActivation counts a dormant object as inactive.
        root->visit(true, [](GameObject& g) {
            g.dormant_ = false;
            return true;
        });
        bool parentActive = !root->parent_ || root->parent_->activeInHierarchy_;
        collectActivation(*root, parentActive, woke, slept);
    }
    // One call for all the roots, so every tree's awake calls come before the first onEnable that
    // wake makes.
    wake(woke);
}

void ObjectGraph::collectActivation(GameObject& go, bool parentActive,
                                    std::vector<GameObject*>& woke,
                                    std::vector<GameObject*>& slept) {
    // An object is active only if its whole parent chain is. With an inactive parent and a child
    // whose activeSelf_ is true, both come out false; activating the parent later flips both, and
    // both are listed, parent first.
    bool now = parentActive && go.activeSelf_ && !go.dormant_ && go.scene_ != prototypeScene_.get();
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        (now ? woke : slept).push_back(&go);
    }
    for (GameObject* child : go.children_)
        collectActivation(*child, now, woke, slept);
}

void ObjectGraph::refreshActive(GameObject& root) {
    // A dormant object has had no callbacks yet; activate works out its state when it is released.
    if (root.dormant_) return;
    // Both lists are complete before any callback runs, so callbacks that change the hierarchy
    // cannot disturb the recursion.
    std::vector<GameObject*> woke, slept;
    bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    collectActivation(root, parentActive, woke, slept);
    deactivateCallbacks(slept);
    wake(woke);
}

void ObjectGraph::wake(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return;
    // Pointers are gathered before any call, because an awake that adds a component may reallocate
    // components_ while it is being walked.
    std::vector<Component*> comps;
    for (GameObject* go : objects)
        for (auto& c : go->components_)
            comps.push_back(c.get());
    // The stable sort keeps the collected order, parents before children, among components of
    // equal priority.
    std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
        return a->executionPriority() < b->executionPriority();
    });
    // Tested again before each call, since an earlier callback in this batch may have deactivated
    // the object or marked it for removal.
    auto live = [](const Component* c) {
        return c->owner_->activeInHierarchy_ && !c->owner_->marked_ && !c->has(Component::kMarked);
    };
    for (Component* c : comps) {
        if (c->has(Component::kAwoken) || !live(c)) continue;
        c->flags_ |= Component::kAwoken;
        c->awake();
    }
    // A separate loop, so onEnable can rely on the awake calls of the other live components in the
    // batch. The kEnabledCalled test skips those already enabled by a setEnabled call made during
    // an awake.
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

void ObjectGraph::deactivateCallbacks(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) {
        scheduler_.stopAllOf(*go);
        for (auto& c : go->components_) {
            if (!c->has(Component::kEnabledCalled)) continue;
            // Cleared before the call so that onDisable is not repeated on re-entry. kAwoken stays
            // set, so when the object comes back wake calls onEnable but not awake.
            c->flags_ &= static_cast<std::uint16_t>(~Component::kEnabledCalled);
            c->onDisable();
        }
    }
}

void ObjectGraph::queueStart(Component& c) {
    // Safe to call repeatedly: a component is started once in its life and sits in the queue at
    // most once.
    if (c.has(Component::kStarted) || c.has(Component::kStartQueued)) return;
    c.flags_ |= Component::kStartQueued;
    startQueue_.push_back(&c);
}

void ObjectGraph::attached(Component& c, bool runLifecycle) {
    c.order_ = nextOrder_++;
    if (const TypeDesc* d = world_.types().describe(c)) c.priority_ = d->priority();
    // On an inactive or dormant owner the component gets only its order and priority; wake makes
    // the calls when the owner becomes active.
    if (!runLifecycle || !c.owner_->activeInHierarchy_ || c.owner_->marked_) return;
    c.flags_ |= Component::kAwoken;
    c.awake();
    // Tested again because awake may have disabled the component, deactivated its object or marked
    // it for removal.
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.has(Component::kMarked)) {
        c.flags_ |= Component::kEnabledCalled;
        c.onEnable();
        queueStart(c);
    }
}

void ObjectGraph::setActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    go.activeSelf_ = active;
    // Under an inactive parent nothing flips and no callback runs; the stored activeSelf_ takes
    // effect when the parent becomes active.
    refreshActive(go);
}

void ObjectGraph::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // The new value is already stored, so wake will honour it later; only a live, awoken component
    // gets a callback now.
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

// ---- hierarchy ----

void ObjectGraph::detach(GameObject& go) {
    // Needs parent_ still set. Afterwards the object is in no list but keeps its scene_, so the
    // caller must put it under a parent or among a scene's roots, or free it.
    if (go.parent_) go.parent_->transform_->forgetChild(go);
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), &go), list.end());
    go.parent_ = nullptr;
}

void ObjectGraph::moveToScene(GameObject& root, Scene& scene) {
    root.visit(true, [&scene](GameObject& g) {
        g.scene_ = &scene;
        return true;
    });
}

void ObjectGraph::reparent(GameObject& go, GameObject* newParent) {
    if (go.parent_ == newParent) return;
    detach(go);
    if (newParent) {
        go.parent_ = newParent;
        newParent->children_.push_back(&go);
        // Every object holds its own scene pointer, so the whole subtree is updated. An object
        // that becomes a root stays in the scene it was in.
        if (newParent->scene_ != go.scene_) moveToScene(go, *newParent->scene_);
    } else {
        go.scene_->roots_.push_back(&go);
    }
    go.transform_->invalidate();
    refreshActive(go);
    // A removal frees the whole subtree it finds at the end of the frame, so whatever joins a
    // subtree being removed is removed with it, callbacks and all.
    if (newParent && newParent->marked_) markForDestroy(go);
}

int ObjectGraph::siblingIndex(const GameObject& go) const {
    const auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find(list.begin(), list.end(), &go);
    return static_cast<int>(it - list.begin());
}

void ObjectGraph::setSiblingIndex(GameObject& go, int index) {
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    // Removed first, so the index counts the other siblings: in A, B, C, moving A to index 2 gives
    // B, C, A. An index of 9 is clamped to 2 with the same result.
    list.erase(std::remove(list.begin(), list.end(), &go), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &go);
}

void ObjectGraph::dontDestroyOnLoad(GameObject& go) {
    if (go.parent_) {
        log::warn("dontDestroyOnLoad(\"{}\"): only root objects can survive loads; ignored",
                  go.name());
        return;
    }
    if (go.scene_ == dontDestroyScene_.get()) return;
    detach(go);
    // unloadScene marks only the roots of the scene it is given, so a tree moved here outlives the
    // unloading of its old scene.
    moveToScene(go, *dontDestroyScene_);
    dontDestroyScene_->roots_.push_back(&go);
}

GameObject& ObjectGraph::cloneDormant(const GameObject& original, Scene* scene,
                                      GameObject* parent) {
    CloneContext ctx;
    GameObject& copy = cloneTree(world_, original, scene, parent, ctx);
    // Fields are filled only after the whole tree has been copied, using the context that the
    // first step was given.
    copyClonedFields(world_, ctx);
    return copy;
}

// ---- removal ----

void ObjectGraph::markForDestroyAt(GameObject& go, double due) {
    delayedDestroys_.push_back({Ref<GameObject>(&go), due});
}

void ObjectGraph::markDueRemovals() {
    // At time scale 0 no delayed removal is carried out, even one whose time has been reached.
    if (clock_.timeScale() == 0 || delayedDestroys_.empty()) return;
    std::vector<GameObject*> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        GameObject* g = d.target.get();
        // The target is already gone, so the entry is dropped.
        if (!g) return true;
        if (!clock_.reached(d.due)) return false;
        due.push_back(g);
        return true;
    });
    for (GameObject* g : due)
        markForDestroy(*g);
}

void ObjectGraph::markForDestroy(GameObject& go) {
    if (go.marked_) return;
    // Only the top object is queued, while the flags cover its whole subtree. No callback runs
    // here; they wait for removeRound.
    destroyQueue_.push_back(&go);
    go.visit(true, [](GameObject& g) {
        g.marked_ = true;
        for (auto& c : g.components_)
            c->flags_ |= Component::kMarked;
        return true;
    });
}

void ObjectGraph::markForDestroy(Component& c) {
    FM_ASSERT(&c != c.owner_->transform_, "a Transform is removed only with its object");
    // Components of a marked object already carry this flag, so they are not queued separately and
    // go with their object.
    if (c.has(Component::kMarked)) return;
    c.flags_ |= Component::kMarked;
    componentDestroyQueue_.push_back(&c);
}

void ObjectGraph::processRemovals() {
    for (int round = 0; round < kMaxRemovalRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) break;
        removeRound();
    }
    if (!destroyQueue_.empty() || !componentDestroyQueue_.empty())
        log::error(
            "removal: still pending after {} rounds (removal callbacks marking more without "
            "end?), left for the next frame: objects [{}], components [{}]",
            kMaxRemovalRounds, listed(destroyQueue_, [](const GameObject& g) { return g.name(); }),
            listed(componentDestroyQueue_, componentLabel));
    // Still needed when no removal round ran, as components that opted out of a pass also leave
    // entries to drop.
    if (listsNeedCompaction_) compactLists();
    scheduler_.sweep();
}

void ObjectGraph::removeRound() {
    // Swapped out so that whatever the callbacks below mark goes to the next round.
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    // Only top-most marked objects are freed directly; their subtrees go with them.
    std::erase_if(objs, [](GameObject* g) { return g->parent_ && g->parent_->marked_; });
    // The subtree walk below makes the calls for these; keeping them here would run their
    // callbacks twice.
    std::erase_if(comps, [](Component* c) { return c->owner_->marked_; });

    for (Component* c : comps) {
        if (c->has(Component::kEnabledCalled)) c->onDisable();
        if (c->has(Component::kAwoken)) c->onDestroy();
        scheduler_.stopAll(*c);
    }
    std::vector<GameObject*> subtree;
    for (GameObject* root : objs)
        root->visit(true, [&subtree](GameObject& g) {
            subtree.push_back(&g);
            return true;
        });
    // All onDisable calls in the removed subtrees finish before the first onDestroy, so every
    // object in them still exists during both.
    for (GameObject* g : subtree) {
        // An object moved under a marked one after the marking goes with it: marked here, the
        // update lists let go of its components before they are freed.
        g->marked_ = true;
        scheduler_.stopAllOf(*g);
        for (auto& c : g->components_)
            if (c->has(Component::kEnabledCalled)) {
                c->flags_ &= static_cast<std::uint16_t>(~Component::kEnabledCalled);
                c->onDisable();
            }
    }
    for (GameObject* g : subtree)
        for (auto& c : g->components_)
            if (c->has(Component::kAwoken)) c->onDestroy();

    // The lists hold raw pointers and the tests read each component and its owner, so this must
    // come before anything is freed.
    compactLists();
    for (Component* c : comps) {
        auto& list = c->owner_->components_;
        // Erasing the owning pointer destroys the component.
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* root : objs) {
        // The top object must leave its surviving parent or its scene's roots, which would
        // otherwise keep a dangling pointer.
        detach(*root);
        freeObject(*root);
    }
}

void ObjectGraph::compactLists() {
    auto dead = [](Component* c) { return c->has(Component::kMarked) || c->owner_->marked_; };
    std::erase_if(updateList_,
                  [&](Component* c) { return dead(c) || c->has(Component::kNoUpdate); });
    std::erase_if(fixedList_, [&](Component* c) { return dead(c) || c->has(Component::kNoFixed); });
    std::erase_if(lateList_, [&](Component* c) { return dead(c) || c->has(Component::kNoLate); });
    std::erase_if(startQueue_, dead);
    listsNeedCompaction_ = false;
}

// Runs no callbacks and does not touch the update lists; callers deal with both first. The
// reference is dead on return.
void ObjectGraph::freeObject(GameObject& go) {
    // Children first: each leaves the pool by swapping with the last entry.
    while (!go.children_.empty()) {
        GameObject* child = go.children_.back();
        go.children_.pop_back();
        child->parent_ = nullptr;
        freeObject(*child);
    }
    std::size_t i = go.poolIndex_;
    FM_ASSERT(i < objects_.size() && objects_[i].get() == &go, "object pool index out of sync");
    // Swapping with the last entry avoids shifting the pool. Freeing B from A, B, C, D moves D to
    // slot 1 and sets its index to 1, then B is popped.
    if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->poolIndex_ = i;
    }
    objects_.pop_back();
}

// ---- scenes ----

Scene& ObjectGraph::createScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *scenes_.back();
}

Scene& ObjectGraph::createLoadingScene(std::string name, int buildIndex) {
    // Kept apart from scenes_, so forEachRoot does not reach a half-built scene until publishScene
    // moves it over.
    loadingScenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *loadingScenes_.back();
}

std::unique_ptr<Scene> ObjectGraph::takeLoadingScene(Scene& scene) {
    auto it = std::find_if(loadingScenes_.begin(), loadingScenes_.end(),
                           [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    FM_ASSERT(it != loadingScenes_.end(), "the scene is not one being loaded");
    std::unique_ptr<Scene> owned = std::move(*it);
    loadingScenes_.erase(it);
    return owned;
}

void ObjectGraph::publishScene(Scene& scene) {
    scenes_.push_back(takeLoadingScene(scene));
}

void ObjectGraph::discardLoadingScene(Scene& scene) {
    // Holds the scene until the function returns, because detach still edits its root list. The
    // loop walks a copy of that list for the same reason.
    std::unique_ptr<Scene> owned = takeLoadingScene(scene);
    // Dormant objects have had no call, so they are freed without onDisable or onDestroy.
    for (GameObject* root : std::vector<GameObject*>(scene.roots_)) {
        detach(*root);
        freeObject(*root);
    }
}

void ObjectGraph::unloadScene(Scene& scene) {
    // Subsystems hear of the unloading first, while the scene's objects are still unmarked and in
    // place.
    for (auto& s : subsystems_)
        s->sceneUnloading(scene);
    scene.unloading_ = true;
    for (GameObject* root : std::vector<GameObject*>(scene.roots_))
        markForDestroy(*root);
    // Runs at once rather than at the end of the frame, and also handles removals already queued
    // for other scenes. The scene itself goes last, since detach uses its root list.
    processRemovals();
    std::erase_if(scenes_, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void ObjectGraph::unloadAll() {
    for (auto& scene : scenes_) {
        for (auto& s : subsystems_)
            s->sceneUnloading(*scene);
        for (GameObject* root : std::vector<GameObject*>(scene->roots_))
            markForDestroy(*root);
    }
    for (GameObject* root : std::vector<GameObject*>(dontDestroyScene_->roots_))
        markForDestroy(*root);
    processRemovals();
    // Prototypes never wake, so they are freed directly without onDisable or onDestroy.
    for (GameObject* root : std::vector<GameObject*>(prototypeScene_->roots_)) {
        detach(*root);
        freeObject(*root);
    }
    scenes_.clear();
    // Each call erases the last entry, so the loop ends.
    while (!loadingScenes_.empty())
        discardLoadingScene(*loadingScenes_.back());
}

void ObjectGraph::forEachRoot(const std::function<bool(GameObject&)>& fn) const {
    // Loading scenes and prototypes are left out. A false from fn ends the whole walk, not just
    // the current scene.
    for (const auto& scene : scenes_)
        for (GameObject* root : scene->roots_)
            if (!fn(*root)) return;
    for (GameObject* root : dontDestroyScene_->roots_)
        if (!fn(*root)) return;
}

}  // namespace eng
