/*
 * Stores and restores a level's score and unlock flags, and starts the level through the scenes
 * manager. The record is identified by SceneID, while the scene is loaded by SceneName. The unlock
 * rule is not saved but takes part in loading, where it can override the stored flag.
 */
#include "core/SimpleLevel.h"

#include "base/log.h"
#include "core/ManagersRefs.h"
#include "core/RecordJson.h"
#include "core/ScenesManager.h"
#include "engine/scene/reflection.h"

namespace fm {

std::string SimpleLevel::defaultSerializedId() const {
    return "levelWithId" + std::to_string(SceneID);
}

std::string SimpleLevel::serializedItem() {
    // Positional: isUnlocked comes before isUnlockable, as in SavedSimpleLevel.
    savedLevel = {Score, isUnlocked, isUnlockable};
    return writeRecord(savedLevel);
}

bool SimpleLevel::LoadFromSaved(const std::string& text) {
    SavedSimpleLevel loaded;
    if (!readRecord(text, defaultSerializedId(), loaded)) return false;
    savedLevel = loaded;
    Score = loaded.Score;
    isUnlockable = loaded.isUnlockable;
    // For an ALWAYS_UNLOCKED level a stored false becomes true here, while savedLevel keeps the
    // false until the next serializedItem call.
    isUnlocked = unlockType == UNLOCK_TYPE::ALWAYS_UNLOCKED || loaded.isUnlocked;
    return true;
}

void SimpleLevel::LoadLevel(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    ScenesManager* scenes = refs ? refs->scenesManager.get() : nullptr;
    if (!scenes) {
        eng::log::warn("{}: no scenes manager is loaded; the level is not loaded", Name);
        return;
    }
    scenes->LoadLevel(SceneName);
}

void SimpleLevel::describe(eng::TypeInfo<SimpleLevel>& t) {
    t.base<AbstractObject>()
        .field("SceneID", &SimpleLevel::SceneID)
        .field("SceneName", &SimpleLevel::SceneName)
        .field("Score", &SimpleLevel::Score)
        .field("isUnlocked", &SimpleLevel::isUnlocked)
        .field("isUnlockable", &SimpleLevel::isUnlockable)
        .field("unlockType", &SimpleLevel::unlockType,
               {"COINS", "PREVIOUS_SCORE", "PAYMENT", "ALWAYS_UNLOCKED", "NONE"})
        .field("valueToUnlock", &SimpleLevel::valueToUnlock);
}

}  // namespace fm
