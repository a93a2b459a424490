// Settings check: the "physics" block of settings.json, as the data check sees it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class World;

/// Checks the "physics" block of a settings file against the format the physics settings
/// reader takes (gravity [x, y, z]; layerNames, up to 32 strings; ignore, [layer, layer]
/// pairs of numbers 0..31, layer names or "*"), appending "file: json.path: message" lines.
/// Other blocks belong to their own readers and are only parsed here.
void checkPhysicsSettingsFile(World& scratch, const std::filesystem::path& file,
                              std::vector<std::string>& problems);

}  // namespace eng
