// The gameplay folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the gameplay folder.
void registerGameplayTypes(eng::TypeRegistry& types);
/// Adds the gameplay content checks to --check-data.
void addGameplayChecks(eng::RunSetup& app);

}  // namespace fm
