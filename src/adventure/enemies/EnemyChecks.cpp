/*
 * Reports enemies placed in a scene that has no walkable ground. The check looks for EnemyIA or
 * Spawn under the given root, but searches the whole scene for a NavWalkable, because the ground
 * may hang under a different root. It adds at most one problem per call, however many enemies the
 * root holds.
 */
#include "adventure/enemies/EnemyChecks.h"

#include "adventure/enemies/EnemyIA.h"
#include "adventure/enemies/Spawn.h"
#include "engine/navigation/nav_shape.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace fm {

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction below would wrap around for a
    // string shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool sceneHasWalkableGround(const eng::Scene& scene) {
    for (const eng::GameObject* root : scene.rootObjects())
        if (root->getComponentInChildren<eng::NavWalkable>(true)) return true;
    return false;
}
}  // namespace

void checkEnemyObjects(const eng::GameObject& root, const std::string& where,
                       std::vector<std::string>& problems) {
    // Templates are checked where they are placed: only scenes have ground.
    if (!endsWith(where, ".scene.json") || !root.scene()) return;
    const bool enemies =
        root.getComponentInChildren<EnemyIA>(true) || root.getComponentInChildren<Spawn>(true);
    if (!enemies || sceneHasWalkableGround(*root.scene())) return;
    problems.push_back(where + ": " + root.name() +
                       ": enemies (EnemyIA or Spawn) in a scene without a NavWalkable box: no nav "
                       "mesh is built, so they cannot walk; add NavWalkable ground");
}

}  // namespace fm
