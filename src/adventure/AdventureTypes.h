// The adventure folders' lists in one place: their component types and their data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure folders.
void registerAdventureTypes(eng::TypeRegistry& types);
/// Adds the adventure content checks to --check-data.
void addAdventureChecks(eng::RunSetup& app);

}  // namespace fm
