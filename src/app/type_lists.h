// The program's explicit lists: every registered type and every backend, in one place.
#pragma once

namespace eng {
class TypeRegistry;
class RunSetup;
}  // namespace eng

namespace fm {

/// Registers the engine's and the game's component types.
void registerAllTypes(eng::TypeRegistry& types);
/// Adds the backends (window, renderer, physics, audio...) and their data checks.
void addBackends(eng::RunSetup& app);

}  // namespace fm
