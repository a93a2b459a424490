// The adventure motion folder's explicit lists: its component types and its data checks.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers every component type of the adventure motion folder.
void registerAdventureMotionTypes(eng::TypeRegistry& types);
/// Adds the adventure motion content checks to --check-data.
void addAdventureMotionChecks(eng::RunSetup& app);

}  // namespace fm
