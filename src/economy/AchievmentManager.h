// AchievmentManager: the player's achievements: progress, unlocking, chains and rewards.
#pragma once

#include "core/AbstractObservable.h"
#include "core/IGameReset.h"
#include "core/SimpleAchievment.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/uikit/sprite.h"

#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Families share an id prefix and advance together, each member unlocking at its own target.
/// Observers register under an achievement's Id; they are told only while the main scene is
/// current (notifications raised elsewhere are dropped, not replayed). Every change is saved
/// at once.
class AchievmentManager : public AbstractObservable, public IGameReset {
public:
    eng::AssetRef<eng::AudioClip> unlockSound;
    eng::AssetRef<eng::Sprite> rewardCoins;
    eng::AssetRef<eng::Sprite> rewardPoints;
    bool notificationOnUnlock = true;
    bool incrementInvisibleAchievments = true;  // kept for the scenes; no rule reads it
    std::vector<SimpleAchievment> Achievments;
    bool haveShownFirstUnlockMessage = false;
    bool haveShownFirstClaimMessage = false;

    /// Loads every record, then back-fills the "GetStars" family from the global score.
    void start() override;

    SimpleAchievment* getAchievmentById(const std::string& Id);
    int getVisibleAchievmentCount() const;
    int getAchievmentValue(const std::string& Id);

    /// Counts when `incrementIfNotVisible`, or when the achievement is visible and locked.
    void incrementAchievment(SimpleAchievment* ach, int increment, bool incrementIfNotVisible);
    void incrementAchievment(const std::string& Id, int increment, bool incrementIfNotVisible);
    void incrementAchievmentsStartingWith(const std::string& prefix, int increment,
                                          bool incrementIfNotVisible);
    void setAchievmentValue(const std::string& Id, int value);
    void resetAchievment(const std::string& Id);
    /// Unlocks once the counter reached its target (the counter is held at the target).
    void CheckAchievmentUnlockState(SimpleAchievment& ach);

    /// With the flag false a hidden or already unlocked achievement is left alone.
    void unlockAchievment(SimpleAchievment& ach, bool incrementIfNotVisible);
    void unlockAchievment(const std::string& Id, bool incrementIfNotVisible);
    void setAchievmentVisibility(const std::string& Id, bool isVisible);
    /// Claims a claimable achievement: reveals the next of its chain and pays the reward.
    void claimAndRewardAchievment(SimpleAchievment& ach);
    void setFirstUnlockMessageShown();
    void setFirstClaimedMessageShown();
    /// Progress and flags back to zero, each notified; nothing saved (the store was cleared).
    void resetAllAchievments();

    using AbstractObservable::NotifyObserver;
    /// Passed on only while the main scene is the current scene.
    void NotifyObserver(const std::string& Id) override;

    void SaveAchievment(SimpleAchievment& item);
    void LoadAchievment(SimpleAchievment& item);

    /// The toast text of an unlock: "New achievment unlocked!", a line feed, the name.
    std::string unlockMessage(const SimpleAchievment& ach);

    /// Part of the game reset: resetAllAchievments.
    void onGameReset() override { resetAllAchievments(); }

    static void describe(eng::TypeInfo<AchievmentManager>& t);

private:
    void showUnlockNotification(const SimpleAchievment& ach);
    void backFillStars();
};

}  // namespace fm
