/*
 * Registers the stage's name, score threshold and unlockable flag for reflection, each under its
 * C++ field name.
 */
#include "core/GameStage.h"

#include "engine/scene/reflection.h"

namespace fm {

void GameStage::describe(eng::TypeInfo<GameStage>& t) {
    t.field("stageName", &GameStage::stageName)
        .field("starsNeededToUnlock", &GameStage::starsNeededToUnlock)
        .field("isUnlockable", &GameStage::isUnlockable);
}

}  // namespace fm
