// The adventure mechanisms folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure mechanisms folder.
void registerAdventureMechanismsTypes(eng::TypeRegistry& types);
/// Adds the adventure mechanisms content checks to --check-data.
void addAdventureMechanismsChecks(eng::RunSetup& app);

}  // namespace fm
