/*
 * Keeps one holder of shared gameplay references per World, created on demand, and sends gameplay
 * messages to the game manager's log.
 */
#include "gameplay/GameplayScene.h"

#include "base/log.h"
#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/world.h"

namespace fm {

GameplayScene& GameplayScene::of(eng::World& world) {
    if (auto* s = world.subsystem<GameplayScene>()) return *s;
    auto owned = std::make_unique<GameplayScene>();
    // The reference is taken before the move; moving a unique_ptr leaves the object where it is,
    // so it stays valid.
    GameplayScene& s = *owned;
    world.addSubsystem(std::move(owned));
    return s;
}

void gameplayLog(eng::World& world, const std::string& caller, const std::string& text) {
    if (GameManager* gm = gameManagerOf(world)) gm->Log(caller, text);
}

// Without a game manager a warning still reaches the engine log, unlike a debug line, which is
// dropped.
void gameplayWarn(eng::World& world, const std::string& caller, const std::string& text) {
    if (GameManager* gm = gameManagerOf(world))
        gm->LogWarn(caller, text);
    else
        eng::log::warn("[{}]{}", caller, text);
}

}  // namespace fm
