/*
 * Owns the list of achievements and carries each from counting through unlocking to claiming its
 * reward. Increments are capped at the maximum, and reaching it unlocks a visible achievement,
 * which is then saved, announced to observers and optionally shown as a notification. Claiming
 * pays the reward and reveals the next achievement in the chain. Each achievement is stored as its
 * own record through the saver, and start reads these back before the star family is brought up to
 * date.
 */
#include "economy/AchievmentManager.h"

#include "core/Analytics.h"
#include "core/GameManager.h"
#include "core/SaverManager.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "economy/INotification.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "world/SoundManager.h"

namespace fm {

void AchievmentManager::start() {
    // With saved progression off, the described values stay in force and neither the records nor
    // the star backfill are touched.
    if (!saveProgressionOn(world())) return;
    for (SimpleAchievment& ach : Achievments)
        LoadAchievment(ach);
    SaverManager* s = saverOf(world());
    haveShownFirstUnlockMessage = s->getIntParameter("haveShownFirstUnlockAch") == 1;
    haveShownFirstClaimMessage = s->getIntParameter("haveShownFirstClaimAch") == 1;
    // Comes after the loading loop, because it judges by the restored count whether the family
    // still needs filling.
    backFillStars();
}

void AchievmentManager::backFillStars() {
    // Saves from before the star family existed: bring it up to the global score once.
    SimpleAchievment* first = getAchievmentById("GetStars10");
    // A count other than 0 means the family is already being counted; adding the global score
    // again would count the same stars twice.
    if (!first || first->Increments != 0) return;
    GameManager* gm = gameManagerOf(world());
    // Passing true reaches hidden entries too. With a global score of 25, an entry at 0 with a
    // maximum of 10 ends at 10, and one with a maximum of 50 stands at 25.
    if (gm) incrementAchievmentsStartingWith("GetStars", gm->globalScore, true);
}

// The pointer leads into Achievments and dangles once that vector reallocates. With duplicate ids
// the first entry wins, and an unknown id gives null, which callers must check.
SimpleAchievment* AchievmentManager::getAchievmentById(const std::string& Id) {
    for (SimpleAchievment& ach : Achievments)
        if (ach.Id == Id) return &ach;
    return nullptr;
}

int AchievmentManager::getVisibleAchievmentCount() const {
    int n = 0;
    for (const SimpleAchievment& ach : Achievments)
        n += ach.isVisible ? 1 : 0;
    return n;
}

// A result of 0 can mean either no progress or an unknown id; only the latter is logged.
int AchievmentManager::getAchievmentValue(const std::string& Id) {
    if (SimpleAchievment* ach = getAchievmentById(Id)) return ach->Increments;
    if (GameManager* gm = gameManagerOf(world()))
        gm->Log(gameObject().name(), "Error, achievment not found : " + Id);
    return 0;
}

void AchievmentManager::incrementAchievment(SimpleAchievment* ach, int increment,
                                            bool incrementIfNotVisible) {
    if (!ach) return;
    // By default hidden and already unlocked achievements do not count. With incrementIfNotVisible
    // both conditions are waived, so a hidden one can fill up ahead of being revealed.
    if (!incrementIfNotVisible && (!ach->isVisible || ach->isUnlock)) return;
    ach->Increments += increment;
    CheckAchievmentUnlockState(*ach);
    // Saved after the check, so the record holds the capped count and not the overshoot.
    SaveAchievment(*ach);
}

void AchievmentManager::incrementAchievment(const std::string& Id, int increment,
                                            bool incrementIfNotVisible) {
    incrementAchievment(getAchievmentById(Id), increment, incrementIfNotVisible);
}

void AchievmentManager::incrementAchievmentsStartingWith(const std::string& prefix, int increment,
                                                         bool incrementIfNotVisible) {
    // The prefix is a plain text match: "GetStars" takes in "GetStars10" and every other id that
    // begins that way.
    for (SimpleAchievment& ach : Achievments)
        if (ach.Id.starts_with(prefix)) incrementAchievment(&ach, increment, incrementIfNotVisible);
}

void AchievmentManager::setAchievmentValue(const std::string& Id, int value) {
    SimpleAchievment* ach = getAchievmentById(Id);
    if (!ach) return;
    ach->Increments = value;
    if (value >= ach->MaxIncrement) {
        // Capped before unlocking, because unlockAchievment writes the record.
        ach->Increments = ach->MaxIncrement;
        unlockAchievment(*ach, false);
    }
}

void AchievmentManager::resetAchievment(const std::string& Id) {
    SimpleAchievment* ach = getAchievmentById(Id);
    if (!ach) return;
    // Only the count goes back to 0; the unlocked and claimed flags keep their values.
    ach->Increments = 0;
    SaveAchievment(*ach);
}

void AchievmentManager::CheckAchievmentUnlockState(SimpleAchievment& ach) {
    if (ach.Increments < ach.MaxIncrement) return;
    // Caps the overshoot: 8 of 10 plus 5 makes 13, which becomes 10. A hidden achievement is
    // capped too but stays locked, since the call below passes false; the check is run again when
    // claiming its predecessor reveals it.
    ach.Increments = ach.MaxIncrement;
    unlockAchievment(ach, false);
}

void AchievmentManager::unlockAchievment(SimpleAchievment& ach, bool incrementIfNotVisible) {
    // The flag waives both conditions here, so passing true with an unlocked achievement would
    // announce it again; the overload by id filters that case out first.
    if (!incrementIfNotVisible && (ach.isUnlock || !ach.isVisible)) return;
    // Set and saved before observers are told, so that they find the achievement already unlocked.
    ach.isUnlock = true;
    SaveAchievment(ach);
    NotifyObserver(ach.Id);
    if (notificationOnUnlock) showUnlockNotification(ach);
    Analytics::post(world(), "Unlock_achievment:" + ach.Name);
}

void AchievmentManager::unlockAchievment(const std::string& Id, bool incrementIfNotVisible) {
    SimpleAchievment* ach = getAchievmentById(Id);
    // Makes repeated calls harmless: an achievement that is already unlocked gives no second
    // notification or analytics event, whatever the flag says.
    if (!ach || ach->isUnlock) return;
    unlockAchievment(*ach, incrementIfNotVisible);
    SaveAchievment(*ach);
}

std::string AchievmentManager::unlockMessage(const SimpleAchievment& ach) {
    // The achievement's Name serves as a translation key for the second line.
    return traduction(world(), "New achievment unlocked!") + "\n" + traduction(world(), ach.Name);
}

void AchievmentManager::showUnlockNotification(const SimpleAchievment& ach) {
    // Depends only on the INotification interface; when none is registered the unlock goes on
    // without a message.
    if (auto* toast = registryManager<INotification>(world()))
        toast->DisplayNotification(unlockMessage(ach));
}

void AchievmentManager::setAchievmentVisibility(const std::string& Id, bool isVisible) {
    SimpleAchievment* ach = getAchievmentById(Id);
    if (!ach) return;
    ach->isVisible = isVisible;
    SaveAchievment(*ach);
    NotifyObserver(ach->Id);
}

void AchievmentManager::claimAndRewardAchievment(SimpleAchievment& ach) {
    if (!ach.CanBeClaimed()) return;
    // The reward and the claim are kept together, so a reward is never paid twice.
    SaverManager::SaveGroup group(saverOf(world()));
    // Set before the calls that notify observers, so an observer that tries to claim again during
    // them is turned away by CanBeClaimed.
    ach.isClaimed = true;
    if (SoundManager* sound = SoundManager::of(world())) sound->playAudioClip(unlockSound);
    if (!ach.nextAchievment.empty()) {
        // Visibility has to come first, because the unlock check below ignores hidden
        // achievements. A successor that reached 10 of 10 while hidden therefore unlocks at once.
        setAchievmentVisibility(ach.nextAchievment, true);
        if (SimpleAchievment* next = getAchievmentById(ach.nextAchievment))
            CheckAchievmentUnlockState(*next);
    }
    if (GameManager* gm = gameManagerOf(world())) {
        // COINS is the one type tested for, so any other reward type is paid as points.
        if (ach.RewardType == SimpleAchievment::REWARD_TYPE::COINS)
            gm->AddCoinsWithEffect(ach.rewardAmount);
        else
            gm->AddPointsScore(ach.rewardAmount);
    }
    SaveAchievment(ach);
}

void AchievmentManager::setFirstUnlockMessageShown() {
    haveShownFirstUnlockMessage = true;
    // start compares the stored parameter with exactly 1, so this value and that test must change
    // together.
    if (SaverManager* s = saverOf(world())) s->saveIntParameter("haveShownFirstUnlockAch", 1);
}

void AchievmentManager::setFirstClaimedMessageShown() {
    haveShownFirstClaimMessage = true;
    if (SaverManager* s = saverOf(world())) s->saveIntParameter("haveShownFirstClaimAch", 1);
}

void AchievmentManager::resetAllAchievments() {
    haveShownFirstUnlockMessage = false;
    haveShownFirstClaimMessage = false;
    for (SimpleAchievment& ach : Achievments) {
        ach.Increments = 0;
        ach.isUnlock = false;
        ach.isClaimed = false;
        // Sent after the fields of this entry are cleared, but later entries in the list still
        // hold their old state at this moment.
        NotifyObserver(ach.Id);
    }
}

void AchievmentManager::NotifyObserver(const std::string& Id) {
    // Without a scenes manager there is no level to be in, so the menus hear every change.
    ScenesManager* scenes = scenesOf(world());
    // Inside a level the change is dropped, not queued, so an observer that needs it later has to
    // read the current state itself.
    if (scenes && !scenes->isMainScene()) return;
    AbstractObservable::NotifyObserver(Id);
}

void AchievmentManager::SaveAchievment(SimpleAchievment& item) {
    if (SaverManager* s = saverOf(world()))
        s->saveStringParameter(item.defaultSerializedId(), item.serializedItem());
}

void AchievmentManager::LoadAchievment(SimpleAchievment& item) {
    SaverManager* s = saverOf(world());
    if (!s) return;
    std::string text = s->getStringParameter(item.defaultSerializedId());
    // An empty text is not treated as a record, so the achievement keeps the values it already
    // has.
    if (!text.empty()) item.LoadFromSaved(text);
}

void AchievmentManager::describe(eng::TypeInfo<AchievmentManager>& t) {
    t.base<AbstractObservable>()
        .field("unlockSound", &AchievmentManager::unlockSound)
        .field("rewardCoins", &AchievmentManager::rewardCoins)
        .field("rewardPoints", &AchievmentManager::rewardPoints)
        .field("notificationOnUnlock", &AchievmentManager::notificationOnUnlock)
        .field("incrementInvisibleAchievments", &AchievmentManager::incrementInvisibleAchievments)
        .field("Achievments", &AchievmentManager::Achievments)
        .field("haveShownFirstUnlockMessage", &AchievmentManager::haveShownFirstUnlockMessage)
        .field("haveShownFirstClaimMessage", &AchievmentManager::haveShownFirstClaimMessage)
        .method("setFirstUnlockMessageShown", &AchievmentManager::setFirstUnlockMessageShown)
        .method("setFirstClaimedMessageShown", &AchievmentManager::setFirstClaimedMessageShown)
        .priority(-450);
}

}  // namespace fm
