// The adventure cart folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure cart folder.
void registerAdventureCartTypes(eng::TypeRegistry& types);
/// Adds the adventure cart content checks to --check-data.
void addAdventureCartChecks(eng::RunSetup& app);

}  // namespace fm
