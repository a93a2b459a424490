// SimpleLevel: one playable level of the registry, with its unlock rule and saved part.
#pragma once

#include "core/AbstractObject.h"

#include <string>

namespace fm {

struct SimpleLevel : AbstractObject {
    enum class UNLOCK_TYPE {
        COINS = 0,
        PREVIOUS_SCORE = 1,
        PAYMENT = 2,
        ALWAYS_UNLOCKED = 3,
        NONE = 4
    };

    /// What is saved of a level, under "levelWithId" + SceneID.
    struct SavedSimpleLevel {
        int Score = 0;
        bool isUnlocked = false;
        bool isUnlockable = false;

        template <class Self, class V>
        static void members(Self& s, V& v) {
            v("Score", s.Score);
            v("isUnlocked", s.isUnlocked);
            v("isUnlockable", s.isUnlockable);
        }
    };

    /// The level id; the next level is the one whose id is one more.
    int SceneID = 0;
    std::string SceneName;
    int Score = 0;
    bool isUnlocked = false;
    bool isUnlockable = false;
    UNLOCK_TYPE unlockType = UNLOCK_TYPE::COINS;
    int valueToUnlock = 0;
    SavedSimpleLevel savedLevel;

    std::string defaultSerializedId() const;
    std::string serializedItem();
    /// An ALWAYS_UNLOCKED level comes out unlocked whatever the text says.
    bool LoadFromSaved(const std::string& serializedItem);

    /// Loads this level's scene through the scenes manager (fader, loading scene).
    void LoadLevel(eng::World& world);
    /// Using a level loads it.
    void UseItem(eng::World& world) override { LoadLevel(world); }

    static void describe(eng::TypeInfo<SimpleLevel>& t);
};

}  // namespace fm
