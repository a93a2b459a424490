// SceneEvent: an ordered list of calls configured in a scene, plus listeners added by code.
#pragma once

#include "engine/scene/field_ops.h"
#include "engine/scene/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Component;
struct MethodInfo;

class SceneEvent {
public:
    /// One configured call: a method of a component, or SetActive on an object.
    struct Entry {
        Ref<GameObject> object;
        Ref<Component> component;  // empty for the object's own SetActive
        const MethodInfo* method = nullptr;
        EventArg argument;
    };

    /// Calls every configured entry in order (skipping destroyed targets), then the listeners.
    void invoke() const;
    /// Adds a code-side listener that is skipped once `owner` is destroyed.
    void addListener(const Object& owner, std::function<void()> fn);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t size() const { return entries_.size(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

    static const FieldOps& fieldOps();

private:
    friend class SceneEventOps;
    struct Listener {
        std::weak_ptr<char> owner;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
    std::vector<Listener> listeners_;
};

}  // namespace eng
