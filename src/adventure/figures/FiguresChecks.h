// FiguresChecks: the --check-data checks of the way-point walkers, the model swaps and the
// training level components.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace fm {

/// Adds a problem for each figure below `root` (inclusive) that could not do its job.
void checkFiguresObjects(const eng::GameObject& root, const std::string& where,
                         std::vector<std::string>& problems);

}  // namespace fm
