// makeHeadlessGame: the game's World as a headless run builds it, for the benchmarks that play
// levels without a window.
#pragma once

#include <memory>

namespace eng {
class TypeRegistry;
class World;
}  // namespace eng

namespace bench {

/// Over the data folder, with every game type registered into `types` (which must outlive the
/// World): core services with the data's saver keys, physics, the interface, silent audio,
/// navigation, animation and the default ads.
std::unique_ptr<eng::World> makeHeadlessGame(eng::TypeRegistry& types);

}  // namespace bench
