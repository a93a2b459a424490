/*
 * Connects the enemy components, the spider's sound behaviours and the enemy data check to the
 * engine. The types go into the registry under their names, while addAdventureEnemiesChecks only
 * stores two callbacks: one registers the sounds once a World exists, the other adds
 * checkEnemyObjects to the data check.
 */
#include "adventure/enemies/AdventureEnemiesTypes.h"

#include "adventure/enemies/EnemyAnimation.h"
#include "adventure/enemies/EnemyBotMark.h"
#include "adventure/enemies/EnemyChecks.h"
#include "adventure/enemies/EnemyIA.h"
#include "adventure/enemies/EnemySight.h"
#include "adventure/enemies/EnemyTakesDamage.h"
#include "adventure/enemies/Spawn.h"
#include "adventure/enemies/SpiderSoundManager.h"
#include "engine/animation/animation_system.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureEnemiesTypes(eng::TypeRegistry& types) {
    types.add<EnemyIA>("EnemyIA");
    types.add<EnemySight>("EnemySight");
    types.add<EnemyAnimation>("EnemyAnimation");
    types.add<EnemyTakesDamage>("EnemyTakesDamage");
    types.add<Spawn>("Spawn");
    types.add<EnemyBotMark>("EnemyBotMark");
}

void addAdventureEnemiesBehaviours(eng::World& world) {
    // A World without an animation subsystem is accepted and simply gets no spider sounds.
    if (auto* animation = world.subsystem<eng::AnimationSystem>())
        SpiderSoundManager::registerSpiderSounds(*animation);
}

void addAdventureEnemiesChecks(eng::RunSetup& app) {
    // Runs after the backends' setups, so the animation subsystem is there to be told.
    app.addSetup(
        [](eng::World& world, const eng::AppOptions&) { addAdventureEnemiesBehaviours(world); });
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkEnemyObjects); });
}

}  // namespace fm
