// The adventure chests folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure chests folder.
void registerAdventureChestsTypes(eng::TypeRegistry& types);
/// Adds the adventure chests content checks to --check-data.
void addAdventureChestsChecks(eng::RunSetup& app);

}  // namespace fm
