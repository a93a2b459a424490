// Data checks of in-level chests: generators and chests that could never place or pay.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}  // namespace eng

namespace fm {

/// Appends "where: path: what" for each chest generator without a template for one of its
/// colours or with weights outside [0, 100], and each LevelChest without a ChestManager or a
/// collider to be hit, in the tree under `root` (inactive parts included).
void checkChestObjects(const eng::GameObject& root, const std::string& where,
                       std::vector<std::string>& problems);

}  // namespace fm
