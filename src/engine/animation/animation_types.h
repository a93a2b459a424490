// The animation folder's registration list, backend setup and data check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class TypeRegistry;
class World;

/// Animator.
void registerAnimationTypes(TypeRegistry& types);
/// Adds the animation subsystem (after navigation) and the "animator" asset loader reading
/// <animDir>/<name>.json (data/anim by default).
void addAnimation(World& world);
void addAnimation(World& world, const std::filesystem::path& animDir);
/// The --check-data validator for files under anim/.
void checkAnimatorFile(World& scratch, const std::filesystem::path& file,
                       std::vector<std::string>& problems);

}  // namespace eng
