// GameObject: a named, tagged node of a scene with a transform and components.
#pragma once

#include "base/assert.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class Transform;
class Scene;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    /// The names from its root down, "Root/Child/Leaf", as lookups by path read them.
    std::string path() const;
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers run 0..31; others are clamped with a warning.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs awake/onEnable (first activation) or onDisable for the affected subtree.
    void setActive(bool active);
    /// Marked for removal at the end of the frame; it gets no further calls.
    bool isMarkedForDestroy() const { return marked_; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    World& world() const { return *world_; }

    /// Adds a component; its awake (and onEnable) run before this returns when the object is
    /// active in the hierarchy, and its start runs before its next update or physics call.
    template <class T>
    T& addComponent() {
        static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// Adds an already constructed component (used by the scene loader for registered types).
    Component& attach(std::unique_ptr<Component> component, bool runLifecycle = true);

    /// First component that is a T (a derived class or an implemented interface).
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first from this object; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&found](const GameObject& go) {
            found = go.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&out](const GameObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object first, then ancestors.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Parent in the hierarchy (nullptr for a root); the transform reads the same links.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Component at index, by position in the list.
    Component* componentAt(std::size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }

    /// Calls fn on this object and its descendants depth first (children after their parent);
    /// fn returns false to stop. Inactive branches are skipped unless included.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        return walk(*this, includeInactive, fn);
    }
    /// The same walk, handing out mutable objects.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) {
        return walk(*this, includeInactive, fn);
    }

private:
    friend class ObjectGraph;
    friend class Transform;
    GameObject(World& world, Scene* scene, std::string name);
    /// Both visits: Self is GameObject or const GameObject.
    template <class Self, class Fn>
    static bool walk(Self& self, bool includeInactive, Fn& fn);

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool marked_ = false;
    bool dormant_ = false;  // built by a loader, no calls until ObjectGraph::activate
    std::size_t poolIndex_ = 0;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "engine/scene/component.h"

namespace eng {

template <class Self, class Fn>
bool GameObject::walk(Self& self, bool includeInactive, Fn& fn) {
    if (!includeInactive && !self.activeInHierarchy_) return true;
    if (!fn(self)) return false;
    for (Self* child : self.children_)
        if (!walk(*child, includeInactive, fn)) return false;
    return true;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (T* c = go->getComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng
