#include "adventure/enemies/Spawn.h"

#include "adventure/enemies/EnemyIA.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void Spawn::start() {
    if (frequence > 0) {
        invokeRepeating("Spawner", 1, frequence, [this] { Spawner(); });
    } else {
        // A period of zero would spawn without end in one frame: one enemy is all it makes.
        gameplayWarn(world(), name(), "frequence must be above 0; spawning one enemy only");
        invoke("Spawner", 1, [this] { Spawner(); });
    }
}

void Spawn::Spawner() {
    const eng::GameObject* prototype = SpiderTemplate.get();
    if (!prototype) return;
    const eng::Vec3 at = spawnPoint ? spawnPoint->position() : transform().position();
    eng::GameObject& enemy = world().instantiate(*prototype, at, prototype->transform().rotation());
    // Before the new enemy's start, so that a random route starts on this list.
    if (auto* enemyIA = enemy.getComponent<EnemyIA>()) enemyIA->patrolWayPoints = patrolWayPoints;
}

void Spawn::describe(eng::TypeInfo<Spawn>& t) {
    t.field("SpiderTemplate", &Spawn::SpiderTemplate)
        .field("spawnPoint", &Spawn::spawnPoint)
        .field("frequence", &Spawn::frequence)
        .field("patrolWayPoints", &Spawn::patrolWayPoints)
        .method("Spawner", &Spawn::Spawner);
}

}  // namespace fm
