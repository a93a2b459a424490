// The adventure enemies folder's explicit lists: its component types, the spider's state
// behaviours and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
class World;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure enemies folder.
void registerAdventureEnemiesTypes(eng::TypeRegistry& types);
/// Tells the World's animation subsystem of the spider's sound behaviours.
void addAdventureEnemiesBehaviours(eng::World& world);
/// Adds the adventure enemies content checks to --check-data (and the behaviours to a run).
void addAdventureEnemiesChecks(eng::RunSetup& app);

}  // namespace fm
