// NavigationSystem: builds one nav mesh per loaded scene and moves the agents each frame.
#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/subsystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;
class Scene;
class NavMeshAgent;

class NavigationSystem final : public Subsystem {
public:
    explicit NavigationSystem(World& world, NavBuildSettings settings = {});

    /// Phase 6 (before animation): agents move and turn their objects.
    void animate(float dt) override;
    void sceneUnloading(Scene& scene) override;

    /// The mesh an agent in `scene` walks on: the scene's own, else the first loaded scene's.
    std::shared_ptr<const NavMesh> meshFor(const Scene* scene);
    /// Builds meshes for scenes loaded since the last call (cheap when nothing changed).
    void refreshScenes();

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

private:
    struct Cached {
        std::uint64_t fingerprint = 0;
        std::shared_ptr<const NavMesh> mesh;
    };
    std::shared_ptr<const NavMesh> buildFor(const Scene& scene);

    World& world_;
    NavBuildSettings settings_;
    std::map<const Scene*, std::shared_ptr<const NavMesh>> live_;  // loaded scenes, null = none
    std::map<std::string, Cached> cache_;                          // by scene name, kept
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavBox> scratchBoxes_;
};

}  // namespace eng
