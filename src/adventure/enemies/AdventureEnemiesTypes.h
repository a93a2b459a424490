// The adventure enemies folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure enemies folder.
void registerAdventureEnemiesTypes(eng::TypeRegistry& types);
/// Adds the adventure enemies content checks to --check-data.
void addAdventureEnemiesChecks(eng::RunSetup& app);

}  // namespace fm
