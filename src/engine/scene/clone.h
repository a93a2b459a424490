// Deep copy of an object tree with references inside the tree remapped to the copy.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Object;
class GameObject;
class Component;
class Scene;
class World;

/// Original → copy for every object and component of the tree being cloned.
class CloneContext {
public:
    void map(const Object* original, Object* copy) { map_[original] = copy; }
    Object* lookup(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    std::vector<std::pair<const Component*, Component*>> components;

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Creates dormant copies of the tree's objects and components (fields not yet copied).
GameObject& cloneTree(World& world, const GameObject& original, Scene* scene, GameObject* parent,
                      CloneContext& ctx);
/// Copies every described field of the cloned components, remapping references.
void copyClonedFields(World& world, CloneContext& ctx);

}  // namespace eng
