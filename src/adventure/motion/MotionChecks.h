// Data checks of the motion and effect behaviours: pieces that could never do their work.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}  // namespace eng

namespace fm {

/// Appends "where: path: what" for each mover whose pace can never end a leg or swing, each
/// fade without a renderer, breathing light without a light, UI reset without a rectangle and
/// breakable without a collider, in the tree under `root` (inactive parts included).
void checkMotionObjects(const eng::GameObject& root, const std::string& where,
                        std::vector<std::string>& problems);

}  // namespace fm
