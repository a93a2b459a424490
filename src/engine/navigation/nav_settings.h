// Reads the "navigation" section of data/settings.json into nav mesh build settings.
#pragma once

#include "base/read_context.h"
#include "engine/navigation/nav_mesh.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// {"navigation": {"agentRadius": 0.3, "agentHeight": 1, "agentMaxClimb": 0.3,
/// "agentMaxSlope": 45, "cellSize": 0.1, "cellHeight": 0.05}}; each key is optional. A missing
/// section gives the defaults; a bad value is recorded in `ctx` and keeps its default.
NavBuildSettings navSettingsFrom(const Json& settings, ReadContext& ctx);
/// The same from a settings text or file. Never throws.
NavBuildSettings parseNavSettings(std::string_view text, ReadContext& ctx);
NavBuildSettings loadNavSettings(const std::filesystem::path& file, ReadContext& ctx);
/// As navSettingsFrom, the problems appended to `problems`.
NavBuildSettings navSettingsFrom(const Json& settings, const std::string& file,
                                 std::vector<std::string>& problems);

}  // namespace eng
