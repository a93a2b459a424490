// The navigation folder's registration list and backend setup.
#pragma once

namespace eng {

class TypeRegistry;
class World;

/// NavWalkable, NavObstacle, NavMeshAgent.
void registerNavigationTypes(TypeRegistry& types);
/// Adds the navigation subsystem, with the agent sizes of settings.json's "navigation" section;
/// add it before animation so agents move before poses are written.
void addNavigation(World& world);

}  // namespace eng
