/*
 * Registers the navigation components under their type names and adds the navigation subsystem to
 * a world, with build settings read from its data directory.
 */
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
    const auto file = world.dataDir() / "settings.json";
    ReadContext ctx(file.string());
    // The file is optional: when it does not exist the defaults apply without a warning, while
    // problems inside it are logged below.
    NavBuildSettings settings =
        std::filesystem::exists(file) ? loadNavSettings(file, ctx) : NavBuildSettings{};
    for (const std::string& p : ctx.errors())
        log::warn("{}; kept the default", p);
    world.addSubsystem(std::make_unique<NavigationSystem>(world, settings));
}

}  // namespace eng
