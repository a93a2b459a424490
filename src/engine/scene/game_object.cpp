/*
 * Builds objects with their transform already in place and adds further components, leaving
 * activation and lifecycle calls to the world's ObjectGraph. The object owns its components
 * through components_; transform_ merely points at the first of them.
 */
#include "engine/scene/game_object.h"

#include "base/log.h"
#include "engine/scene/detail/object_graph.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace eng {

std::string GameObject::path() const {
    std::string path = name_;
    // Prepends one ancestor per step: "Leaf", "Child/Leaf", "Root/Child/Leaf".
    for (const GameObject* p = parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

GameObject::GameObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    // A transform has no per-frame work; keep it off every pass.
    t->flags_ |= Component::kNoUpdate | Component::kNoFixed | Component::kNoLate;
    // Taken before the move empties t; the transform itself stays at the same address.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warn("object \"{}\": layer {} is outside 0..31; clamped", name_, layer);
        layer = layer < 0 ? 0 : 31;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    graphOf(*world_).setActive(*this, active);
}

Component& GameObject::attach(std::unique_ptr<Component> component, bool runLifecycle) {
    FM_ASSERT(component != nullptr, "attach needs a component");
    FM_ASSERT(component->owner_ == nullptr, "a component belongs to one object only");
    Component& c = *component;
    c.owner_ = this;
    if (const TypeDesc* d = world_->types().describe(c)) c.typeName_ = &d->name();
    components_.push_back(std::move(component));
    // Comes last because it may run awake at once, which needs the owner set and the component
    // listed.
    graphOf(*world_).attached(c, runLifecycle);
    return c;
}

}  // namespace eng
