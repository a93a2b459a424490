// The adventure figures folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure figures folder.
void registerAdventureFiguresTypes(eng::TypeRegistry& types);
/// Adds the adventure figures content checks to --check-data.
void addAdventureFiguresChecks(eng::RunSetup& app);

}  // namespace fm
