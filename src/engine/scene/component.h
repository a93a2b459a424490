// Component: the base of every behaviour attached to a game object.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class World;
class Random;
class Collider;
struct Collision;

/// Lifecycle calls are opt-in: a component that does not override `update`, `fixedUpdate` or
/// `lateUpdate` is dropped from that pass the first time the base version runs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    bool compareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    /// Calls onEnable/onDisable when the object is active in the hierarchy.
    void setEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not marked for removal.
    bool isActiveAndEnabled() const;

    // ---- lifecycle, in the order the frame calls them ----
    /// Once, when the object first exists active (synchronously inside instantiate).
    virtual void awake() {}
    /// Each time the component becomes enabled on an active object, after awake.
    virtual void onEnable() {}
    /// Once, after every awake of its scene and before its first update or physics call.
    virtual void start() {}
    /// Every fixed step (0.02 s of scaled time), before the physics step.
    virtual void fixedUpdate() { flags_ |= kNoFixed; }
    /// Every frame, also while the time scale is 0.
    virtual void update() { flags_ |= kNoUpdate; }
    /// Every frame after animation has written the pose; bone edits here win.
    virtual void lateUpdate() { flags_ |= kNoLate; }
    /// When the component or its object becomes inactive, and before removal.
    virtual void onDisable() {}
    /// Once, when the component is removed (object destroyed or scene unloaded).
    virtual void onDestroy() {}
    /// Physics contacts, after the step that found them.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    /// The window lost (true) or regained (false) focus, or the app went to the background.
    virtual void onApplicationPause(bool) {}
    /// The program is about to exit.
    virtual void onApplicationQuit() {}

    // ---- lookups on the owning object ----
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // ---- timed calls, in scaled time; they die with the component ----
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float first, float period,
                         std::function<void()> fn);
    void cancelInvoke();
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;

    // ---- sequences; they stop with the component and when its object is deactivated ----
    /// Runs the sequence up to its first wait, then keeps it running.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    /// The run's seeded random generator.
    Random& random() const;

    /// Position of this component in its object's list at creation; orders passes.
    std::uint64_t executionOrder() const { return order_; }
    /// Priority declared by the type's describe(); lower runs awake and start first.
    int executionPriority() const { return priority_; }
    /// Name of the registered type, or empty for unregistered engine-internal types.
    const std::string& typeName() const;

private:
    friend class GameObject;
    friend class ObjectGraph;
    friend class Scheduler;
    friend class TypeRegistry;

    enum Flags : std::uint16_t {
        kAwoken = 1 << 0,
        kStarted = 1 << 1,
        kStartQueued = 1 << 2,
        kMarked = 1 << 3,
        kNoUpdate = 1 << 4,
        kNoFixed = 1 << 5,
        kNoLate = 1 << 6,
        kOnLists = 1 << 7,
        kEnabledCalled = 1 << 8,
    };
    bool has(std::uint16_t f) const { return (flags_ & f) != 0; }

    GameObject* owner_ = nullptr;
    const std::string* typeName_ = nullptr;
    std::uint64_t order_ = 0;
    int priority_ = 0;
    std::uint16_t flags_ = 0;
    bool enabled_ = true;
};

}  // namespace eng

#include "engine/scene/game_object.h"

namespace eng {

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
