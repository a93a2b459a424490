/*
 * Makes the level's settings reachable through the world's GameplayScene. On waking the component
 * registers itself there and counts the targets once, while the bonus arrows are worked out from
 * the inventory at each call.
 */
#include "gameplay/LevelParameters.h"

#include "core/ItemsId.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/SimpleTarget.h"

namespace fm {

LevelParameters* LevelParameters::instance(eng::World& world) {
    LevelParameters* p = GameplayScene::of(world).levelParameters.get();
    // A component whose object is already marked for destruction counts as gone, even while the
    // reference still resolves.
    return p && !p->gameObject().isMarkedForDestroy() ? p : nullptr;
}

void LevelParameters::awake() {
    GameplayScene::of(world()).levelParameters.reset(this);
    // The count is also a described field, so it is cleared first: without a tagged parent it ends
    // at 0, whatever was set before.
    m_numberTargets = 0;
    if (eng::GameObject* parent = world().findWithTag("TargetParent"))
        m_numberTargets =
            static_cast<int>(parent->getComponentsInChildren<SimpleTarget>(true).size());
    else
        gameplayWarn(world(), name(),
                     "no object tagged \"TargetParent\": the level has no targets");
    gameplayLog(world(), name(),
                "Found " + std::to_string(m_numberTargets) + " targets in the scene");
}

int LevelParameters::GetBonusArrowCount() {
    auto* inventory = registryManager<GameInventoryManager>(world());
    SimpleItem* quiver = inventory ? inventory->getItemFromID(ItemsId::Quiver) : nullptr;
    // An equipped quiver at level 2 gives 3 arrows and one at level 0 gives 1.
    return quiver && quiver->isEquiped ? quiver->level + 1 : 0;
}

void LevelParameters::describe(eng::TypeInfo<LevelParameters>& t) {
    t.field("_levelId", &LevelParameters::_levelId)
        .field("m_timeInSeconds", &LevelParameters::m_timeInSeconds)
        .field("m_maxArrow", &LevelParameters::m_maxArrow)
        .field("m_timeScale", &LevelParameters::m_timeScale)
        .field("m_numberTargets", &LevelParameters::m_numberTargets)
        .field("CanSpawnTreasureChest", &LevelParameters::CanSpawnTreasureChest)
        .priority(-400);
}

}  // namespace fm
