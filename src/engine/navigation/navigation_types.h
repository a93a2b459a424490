// The navigation folder's registration list and backend setup.
#pragma once

namespace eng {

class TypeRegistry;
class World;

/// NavWalkable, NavObstacle, NavMeshAgent.
void registerNavigationTypes(TypeRegistry& types);
/// Adds the navigation subsystem; add it before animation so agents move before poses.
void addNavigation(World& world);

}  // namespace eng
