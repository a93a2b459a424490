/*
 * On awake, looks up the level's parameters and destroys its own object, logging the removal, if
 * they forbid treasure chests.
 */
#include "adventure/chests/CheckCanSpawnChest.h"

#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LevelParameters.h"

namespace fm {

void CheckCanSpawnChest::awake() {
    const LevelParameters* level = LevelParameters::instance(world());
    if (!level || level->CanSpawnTreasureChest) return;
    gameplayLog(world(), name(), "this level allows no treasure chest: removed");
    world().destroy(gameObject());
}

}  // namespace fm
