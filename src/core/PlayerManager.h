// PlayerManager: the player's profile (experience level, luck, statistics), saved as one record.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class PlayerManager : public eng::Component {
public:
    /// The saved profile, under "playerStats".
    struct SavedPlayerStats {
        std::string playerName;
        float PV = 0;
        float Mana = 0;
        float strength = 0;
        float precision = 0;
        int level = 0;
        int xp = 0;
        int xpToLevelUp = 100;
        float luck = 0.1f;

        template <class Self, class V>
        static void members(Self& s, V& v) {
            v("playerName", s.playerName);
            v("PV", s.PV);
            v("Mana", s.Mana);
            v("strength", s.strength);
            v("precision", s.precision);
            v("level", s.level);
            v("xp", s.xp);
            v("xpToLevelUp", s.xpToLevelUp);
            v("luck", s.luck);
        }
    };

    std::string playerName;
    float PV = 0;
    float maxPV = 100;
    float Mana = 0;
    float maxMana = 0;
    float strength = 0;
    float precision = 0;
    int level = 1;
    /// The highest level; the scene must set it above 0.
    int levelMax = 0;
    int xp = 0;
    int xpToLevelUp = 100;
    /// Chance between 0 and 1 used by reward rolls.
    float luck = 0.1f;
    SavedPlayerStats savedPlayer;

    /// Loads the saved profile once, when the managers' scene starts.
    void start() override { LoadPlayerStatus(); }

    /// Adds experience; reaching the threshold gains one level and drops the surplus.
    void gainXP(int xp_p);
    /// The next level at once, whatever xp holds; the threshold grows by a fifth.
    void levelUp();
    /// Adds to luck, kept within 0 and 1.
    void IncrementLuck(float increment_p);

    std::string defaultSerializedId() const { return "playerStats"; }
    std::string serializedPlayerStats();
    bool LoadFromSaved(const std::string& serializedPlayerStats);
    void SaveValues();
    void LoadPlayerStatus();

    static void describe(eng::TypeInfo<PlayerManager>& t);

private:
    void levelUpStep();
};

}  // namespace fm
