#include "engine/navigation/navigation_types.h"

#include "base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_shape.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

namespace eng {

void registerNavigationTypes(TypeRegistry& types) {
    types.add<NavWalkable>("NavWalkable");
    types.add<NavObstacle>("NavObstacle");
    types.add<NavMeshAgent>("NavMeshAgent");
}

void addNavigation(World& world) {
    world.addSubsystem(std::make_unique<NavigationSystem>(world));
}

}  // namespace eng
