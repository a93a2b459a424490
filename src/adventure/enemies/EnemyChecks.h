// EnemyChecks: the data check's look at enemies: a scene with enemies needs ground to walk on.
#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace fm {

/// A scene root carrying an EnemyIA or a Spawn, in a scene without a NavWalkable box (no nav
/// mesh), is a problem: its enemies could not move.
void checkEnemyObjects(const eng::GameObject& root, const std::string& where,
                       std::vector<std::string>& problems);

}  // namespace fm
