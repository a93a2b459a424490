// SimpleAchievment: one achievement, its progress and reward, with its saved part.
#pragma once

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

struct SimpleAchievment {
    enum class ACHIEVMENT_TYPE { STANDARD = 0, INCREMENTAL = 1 };
    enum class REWARD_TYPE { POINTS = 0, COINS = 1 };

    /// What is saved of an achievement, under "achievmentWithId" + Id.
    struct SavedSimpleAchievment {
        int Increments = 0;
        bool isVisible = false;
        bool isUnlock = false;
        bool isClaimed = false;

        template <class Self, class V>
        static void members(Self& s, V& v) {
            v("Increments", s.Increments);
            v("isVisible", s.isVisible);
            v("isUnlock", s.isUnlock);
            v("isClaimed", s.isClaimed);
        }
    };

    /// Unique id; achievements of one family share a prefix.
    std::string Id;
    std::string Name;
    std::string Description;
    ACHIEVMENT_TYPE Type = ACHIEVMENT_TYPE::STANDARD;
    int Increments = 0;
    int MaxIncrement = 0;
    REWARD_TYPE RewardType = REWARD_TYPE::POINTS;
    int rewardAmount = 0;
    bool isVisible = true;
    bool isUnlock = false;
    bool isClaimed = false;
    /// Id of the achievement made visible when this one unlocks.
    std::string nextAchievment;
    SavedSimpleAchievment savedAchievment;

    bool CanBeClaimed() const { return isVisible && isUnlock && !isClaimed; }

    std::string defaultSerializedId() const { return "achievmentWithId" + Id; }
    std::string serializedItem();
    bool LoadFromSaved(const std::string& serializedItem);

    static void describe(eng::TypeInfo<SimpleAchievment>& t);
};

}  // namespace fm
