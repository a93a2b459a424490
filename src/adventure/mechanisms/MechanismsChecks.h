// Data checks of the levers, traps and triggers: parts a scene must set for them to work.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace fm {

/// Appends "where: path: what" for each lever without the part that swings, trap without its
/// spikes, condition set without conditions, run-once event without a key and timed activator
/// without a target, in the tree under `root` (inactive parts included).
void checkMechanismsObjects(const eng::GameObject& root, const std::string& where,
                            std::vector<std::string>& problems);

}  // namespace fm
