// Data checks of gameplay content: target zones, arrow templates, bows and colour-blind palette
// swaps that cannot work.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}  // namespace eng

namespace fm {

/// Appends "where: what" for each zone without its target, arrow without its "Sphere", bow
/// without its "Root/Bowstring" bone and PaletteSwap whose lists do not pair up or name no
/// palette colour, in the tree under `root` (inactive parts included).
void checkGameplayObjects(const eng::GameObject& root, const std::string& where,
                          std::vector<std::string>& problems);

}  // namespace fm
