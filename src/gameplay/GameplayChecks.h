// Data checks of gameplay content: target zones, arrow templates and bows that cannot work.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace fm {

/// Appends "where: what" for each zone without its target, arrow without its "Sphere" and
/// bow without its "Root/Bowstring" bone in the tree under `root` (inactive parts included).
void checkGameplayObjects(const eng::GameObject& root, const std::string& where,
                          std::vector<std::string>& problems);
/// The scene and template checks of --check-data, each also running the gameplay checks.
void checkGameplayScene(eng::World& scratch, const std::filesystem::path& file,
                        std::vector<std::string>& problems);
void checkGameplayTemplate(eng::World& scratch, const std::filesystem::path& file,
                           std::vector<std::string>& problems);

}  // namespace fm
