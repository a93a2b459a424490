// Data checks of gameplay content: target zones, arrow templates and bows that cannot work.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}  // namespace eng

namespace fm {

/// Appends "where: what" for each zone without its target, arrow without its "Sphere" and
/// bow without its "Root/Bowstring" bone in the tree under `root` (inactive parts included).
void checkGameplayObjects(const eng::GameObject& root, const std::string& where,
                          std::vector<std::string>& problems);

}  // namespace fm
