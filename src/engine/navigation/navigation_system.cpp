/*
 * Keeps a nav mesh for loaded scenes that have nav boxes and steps the registered agents once per
 * animate(). live_ maps a scene to its mesh while it is loaded; cache_ outlives the scene and is
 * keyed by name and geometry. Agents ask meshFor() for a mesh, which first builds what is new, and
 * are told to drop it when its scene unloads.
 */
#include "engine/navigation/navigation_system.h"

#include "base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_shape.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

/// FNV-1a over the boxes' numbers: a reloaded scene with the same geometry reuses its mesh.
std::uint64_t fingerprint(const std::vector<NavBox>& boxes) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    // Hashed member by member, since padding bytes after walkable have no set value and could
    // change the result for equal boxes. The order of the boxes counts too.
    for (const NavBox& b : boxes) {
        mix(&b.center, sizeof b.center);
        mix(b.halfAxes, sizeof b.halfAxes);
        mix(&b.walkable, sizeof b.walkable);
    }
    return h;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world, NavBuildSettings settings)
    : world_(world), settings_(settings) {}

void NavigationSystem::animate(float dt) {
    refreshScenes();
    // Indexing stays valid if agents_ grows during simulate(), where an iterator might not.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        agents_[i]->simulate(*this, dt);
}

void NavigationSystem::refreshScenes() {
    for (const auto& scene : world_.scenes().loadedScenes()) {
        // A null entry counts as known, so a scene without a mesh is not built again each frame.
        if (!scene->isLoaded() || live_.count(scene.get())) continue;
        live_[scene.get()] = buildFor(*scene);
    }
}

std::shared_ptr<const NavMesh> NavigationSystem::buildFor(const Scene& scene) {
    scratchBoxes_.clear();
    for (GameObject* root : scene.rootObjects())
        root->visit(false, [this](const GameObject& go) {
            for (NavBoxShape* shape : go.getComponents<NavBoxShape>()) {
                if (!shape->enabled()) continue;
                NavBox box;
                shape->worldBox(box.center, box.halfAxes);
                box.walkable = shape->walkable();
                scratchBoxes_.push_back(box);
            }
            return true;
        });
    if (scratchBoxes_.empty()) return nullptr;
    std::uint64_t print = fingerprint(scratchBoxes_);
    // This adds an empty entry for a new name, hence the test for a mesh next to the fingerprint.
    // A failed build erases the entry again.
    Cached& cached = cache_[scene.name()];
    if (cached.mesh && cached.fingerprint == print) return cached.mesh;
    std::string error;
    auto mesh = NavMesh::build(scratchBoxes_, settings_, error);
    if (!mesh) {
        log::warn("scene {}: no nav mesh from its {} nav boxes: {}", scene.name(),
                  scratchBoxes_.size(), error);
        cache_.erase(scene.name());
        return nullptr;
    }
    cached = {print, mesh};
    return mesh;
}

std::shared_ptr<const NavMesh> NavigationSystem::meshFor(const Scene* scene) {
    refreshScenes();
    // A null or unknown scene, or one without a mesh, falls through to the first loaded scene that
    // has one.
    if (auto it = live_.find(scene); it != live_.end() && it->second) return it->second;
    for (const auto& s : world_.scenes().loadedScenes())
        if (auto it = live_.find(s.get()); it != live_.end() && it->second) return it->second;
    return nullptr;
}

void NavigationSystem::sceneUnloading(Scene& scene) {
    auto it = live_.find(&scene);
    if (it == live_.end()) return;
    // Agents must let go before the entry is erased, as the mesh is reached through it. Matching
    // by mesh also catches agents from other scenes that borrowed this one.
    if (it->second)
        for (NavMeshAgent* agent : agents_)
            agent->dropMesh(*it->second);
    // Keys are addresses: a later scene at the same address would otherwise pass as already built.
    live_.erase(it);
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace eng
