// Reads the "navigation" section of data/settings.json into nav mesh build settings.
#pragma once

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/field_ops.h"

#include <string>
#include <vector>

namespace eng {

/// {"navigation": {"agentRadius": 0.3, "agentHeight": 1, "agentMaxClimb": 0.3,
/// "agentMaxSlope": 45, "cellSize": 0.1, "cellHeight": 0.05}}; each key is optional. A missing
/// section gives the defaults; a bad value is a problem and keeps its default.
NavBuildSettings navSettingsFrom(const Json& settings, const std::string& file,
                                 std::vector<std::string>& problems);

}  // namespace eng
