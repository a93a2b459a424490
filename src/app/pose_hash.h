// PoseHash: one line with a digest of every object's pose when the run ends (--pose-hash), so
// that two runs can be compared for determinism.
#pragma once

#include <cstdint>

namespace eng {
class World;
}

namespace fm {

/// FNV-1a over the names and world poses (to 1e-4) of every active object, in scene order.
std::uint64_t poseHash(const eng::World& world);
/// Prints {"poseHash":"<16 hex digits>"} on standard output once the run is asked to end.
void addPoseHashPrinter(eng::World& world);

}  // namespace fm
