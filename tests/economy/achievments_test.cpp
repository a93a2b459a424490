// Achievements: family increments, unlocks, chains, claims, notifications, the star back-fill.
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "economy/IncrementAchievment.h"
#include "economy_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// A visible family member, a hidden one waiting in the chain, and an already unlocked one.
const std::string kAchievments = R"({"AchievmentManager": {"Achievments": [
    {"Id": "Hit10", "Name": "First hits", "MaxIncrement": 10, "RewardType": "COINS",
     "rewardAmount": 50, "nextAchievment": "Hit20"},
    {"Id": "Hit20", "Name": "Marksman", "MaxIncrement": 20, "isVisible": false,
     "nextAchievment": "Hit30"},
    {"Id": "Hit30", "Name": "Sniper", "MaxIncrement": 30, "isVisible": false},
    {"Id": "HitDone", "Name": "Old one", "MaxIncrement": 3, "isUnlock": true},
    {"Id": "Points", "Name": "Points", "MaxIncrement": 1, "RewardType": "POINTS",
     "rewardAmount": 50},
    {"Id": "GetStars10", "Name": "Rising archer", "MaxIncrement": 10},
    {"Id": "GetStars25", "Name": "Sharp eye", "MaxIncrement": 25, "isVisible": false}
]}})";

// Expected progress of three "Hit" members in different states: Hit10 is visible, Hit20 hidden,
// HitDone already unlocked. Hit30 is hidden like Hit20 and is not tracked here.
struct Counts {
    int hit10, hit20, hitDone;
};

// One family call by id prefix is run against a table of amounts, with the hidden flag off and on,
// and the progress of the members is read back afterwards.
TEST(Achievments, FamiliesCountHiddenAndUnlockedMembersOnlyWhenAskedTo) {
    struct Row {
        bool countHidden;
        int amount;
        Counts expected;
    };
    // The initializers follow the order hit10, hit20, hitDone. With 4 and the flag on, HitDone
    // would reach 4 but its MaxIncrement of 3 holds it there; with 15, Hit10 stops at its own 10.
    const Row rows[] = {
        {false, 4, {4, 0, 0}},    // hidden and unlocked members are left alone
        {true, 4, {4, 4, 3}},     // all count; the unlocked one is held at its target
        {false, 15, {10, 0, 0}},  // clamped at the target
    };
    for (const Row& r : rows) {
        // A new world per row keeps the rows independent. If they shared one, the second row would
        // start Hit10 at 4 and read 8.
        EconomyWorld ew;
        ew.load(kAchievments);
        auto& am = ew.achievments();
        am.incrementAchievmentsStartingWith("Hit", r.amount, r.countHidden);
        EXPECT_EQ(am.getAchievmentValue("Hit10"), r.expected.hit10) << r.amount;
        EXPECT_EQ(am.getAchievmentValue("Hit20"), r.expected.hit20) << r.amount;
        EXPECT_EQ(am.getAchievmentValue("HitDone"), r.expected.hitDone) << r.amount;
        // Holds in each row, since Hit20 gets at most 4 of the 20 it needs.
        EXPECT_FALSE(am.getAchievmentById("Hit20")->isUnlock);
    }
}

TEST(Achievments, ReachingTheTargetUnlocksSavesToastsTellsAndReports) {
    EconomyWorld ew;
    ew.load(kAchievments);
    auto& am = ew.achievments();
    RecordingToast& toast = ew.addToast();
    std::vector<std::string> told;
    // The observer is registered for one id and adds its label to told when it is notified, so
    // told counts the notices for Hit10.
    am.addObserver(&ew.labelObserver("Hit10", told), "Hit10");
    // 8 of 10 falls short of the target, so progress alone must not notify.
    am.incrementAchievment("Hit10", 8, false);
    EXPECT_TRUE(told.empty());

    // 8 + 5 would be 13; the count is held at 10, and crossing the target unlocks within this same
    // call.
    am.incrementAchievment("Hit10", 5, false);
    const SimpleAchievment& a = *am.getAchievmentById("Hit10");
    EXPECT_EQ(a.Increments, 10);
    EXPECT_TRUE(a.isUnlock);
    // The saved record is compared as exact text, so renaming or reordering its fields breaks this
    // check as well as changing a value. isClaimed stays false because unlocking does not pay the
    // reward; that takes a separate claim.
    EXPECT_EQ(ew.saved("achievmentWithIdHit10"),
              R"({"Increments":10,"isVisible":true,"isUnlock":true,"isClaimed":false})");
    EXPECT_EQ(told, std::vector<std::string>{"Hit10"});
    // The toast and the analytics event carry the Name, "First hits", while the store key and the
    // observer use the Id, "Hit10".
    EXPECT_EQ(toast.shown, std::vector<std::string>{"New achievment unlocked!\nFirst hits"});
    EXPECT_EQ(ew.analytics->events, std::vector<std::string>{"Unlock_achievment:First hits"});
}

// Progress can run ahead of visibility: a hidden member collects counts up to its target but has
// to be revealed before it unlocks.
TEST(Achievments, AHiddenMemberThatReachedItsTargetUnlocksWhenItsPredecessorIsClaimed) {
    EconomyWorld ew;
    ew.load(kAchievments);
    auto& am = ew.achievments();
    RecordingToast& toast = ew.addToast();
    // From one call of 25, Hit10 is held at 10 and unlocks, Hit20 is held at 20 yet stays hidden
    // and locked, and Hit30 is still short of its 30.
    am.incrementAchievmentsStartingWith("Hit", 25, true);
    EXPECT_EQ(am.getAchievmentValue("Hit20"), 20);
    EXPECT_FALSE(am.getAchievmentById("Hit20")->isUnlock);
    EXPECT_FALSE(am.getAchievmentById("Hit20")->isVisible);

    // Claiming follows nextAchievment and reveals Hit20. As that one already stands at 20 of 20,
    // the reveal unlocks it at once, with no further increment.
    am.claimAndRewardAchievment(*am.getAchievmentById("Hit10"));
    const SimpleAchievment& next = *am.getAchievmentById("Hit20");
    EXPECT_TRUE(next.isVisible);
    EXPECT_TRUE(next.isUnlock);
    EXPECT_FALSE(am.getAchievmentById("Hit30")->isVisible);  // one link at a time
    // The latest toast is checked rather than the whole list, because Hit10 was unlocked earlier
    // in this test.
    EXPECT_EQ(toast.shown.back(), "New achievment unlocked!\nMarksman");
    // Both the reveal and the unlock must reach the store, or a restart would hide Hit20 again.
    EXPECT_EQ(ew.saved("achievmentWithIdHit20"),
              R"({"Increments":20,"isVisible":true,"isUnlock":true,"isClaimed":false})");
}

TEST(Achievments, ClaimingPaysOnceInCoinsOrPoints) {
    EconomyWorld ew;
    ew.load(kAchievments);
    auto& am = ew.achievments();
    am.incrementAchievment("Hit10", 10, false);
    am.incrementAchievment("Points", 1, false);
    // A starting score other than zero shows that a points reward is added to the score and does
    // not replace it: 7 + 50 gives the 57 checked below.
    ew.game().SetGlobalScore(7);

    SimpleAchievment& coins = *am.getAchievmentById("Hit10");
    am.claimAndRewardAchievment(coins);
    // The second claim finds isClaimed set and pays nothing, so the coins stay at 50 instead of
    // reaching 100.
    am.claimAndRewardAchievment(coins);
    EXPECT_EQ(ew.game().coins, 50);
    EXPECT_TRUE(coins.isClaimed);
    EXPECT_FALSE(coins.CanBeClaimed());
    EXPECT_EQ(ew.saved("achievmentWithIdHit10"),
              R"({"Increments":10,"isVisible":true,"isUnlock":true,"isClaimed":true})");

    am.claimAndRewardAchievment(*am.getAchievmentById("Points"));
    EXPECT_EQ(ew.game().globalScore, 57);
    // The last delta is the reward itself, 50, not the new total of 57.
    EXPECT_EQ(ew.game().getLastScoreDelta(), 50);

    am.claimAndRewardAchievment(*am.getAchievmentById("Hit30"));  // locked: nothing
    EXPECT_EQ(ew.game().coins, 50);
}

TEST(Achievments, OutsideTheMainSceneTheToastShowsButNoObserverIsTold) {
    EconomyWorld ew;
    ew.load(kAchievments);
    auto& am = ew.achievments();
    RecordingToast& toast = ew.addToast();
    std::vector<std::string> told;
    // Registered without an id, this observer hears about any achievement, as the notice for Hit30
    // at the end shows.
    am.addObserver(&ew.labelObserver("any", told));
    scenesOf(ew.world())->isCurrentMainScene = false;  // as during a level

    // Ten of ten unlocks Hit10 in a single call, which would notify the observer in the main
    // scene.
    am.incrementAchievment("Hit10", 10, false);
    am.setAchievmentVisibility("Hit20", true);
    EXPECT_TRUE(told.empty());
    // The one toast belongs to the unlock of Hit10. Revealing Hit20, which has no progress, shows
    // none.
    EXPECT_EQ(toast.shown.size(), 1u);

    scenesOf(ew.world())->isCurrentMainScene = true;  // back in the menus: nothing replayed
    EXPECT_TRUE(told.empty());
    // Exactly one entry proves two things: the observer is still registered, and the two earlier
    // changes were dropped rather than queued for the return to the main scene.
    am.setAchievmentVisibility("Hit30", true);
    EXPECT_EQ(told, std::vector<std::string>{"any"});
}

TEST(Achievments, StartBackFillsTheStarFamilyFromTheGlobalScoreOnlyWhileItHasNoProgress) {
    struct Row {
        int savedStars10;
        int expectedStars10, expectedStars25;
    };
    // Score 37: the first member unlocks at 10, the hidden one counts to 25.
    const Row rows[] = {{0, 10, 25}, {4, 4, 0}};
    // Each row plays two runs over one store: the first leaves a score and perhaps some progress,
    // the second starts from them.
    for (const Row& r : rows) {
        // The shared store outlives the inner block, so destroying the first world and building
        // another on the same store acts as a restart.
        auto store = std::make_shared<platform::MemoryPrefs>();
        {
            EconomyWorld first(store);
            first.load(kAchievments);
            // The score is set after load, so the start of this first world has no 37 to fill
            // from; the back-fill is left to the second world.
            first.game().SetGlobalScore(37);
            if (r.savedStars10 > 0)
                first.achievments().incrementAchievment("GetStars10", r.savedStars10, false);
        }
        EconomyWorld next(store);
        next.load(kAchievments);
        auto& am = next.achievments();
        // With no progress, 37 stars are held at 10 and at 25 by the two targets. With 4 saved on
        // GetStars10, that count is kept and GetStars25 stays at 0, although 37 would have filled
        // it.
        EXPECT_EQ(am.getAchievmentValue("GetStars10"), r.expectedStars10) << r.savedStars10;
        EXPECT_EQ(am.getAchievmentValue("GetStars25"), r.expectedStars25) << r.savedStars10;
    }
}

TEST(Achievments, ProgressAndHintFlagsSurviveARestart) {
    auto store = std::make_shared<platform::MemoryPrefs>();
    {
        EconomyWorld first(store);
        first.load(kAchievments);
        first.achievments().incrementAchievment("Hit10", 10, false);
        first.achievments().claimAndRewardAchievment(
            *first.achievments().getAchievmentById("Hit10"));
        first.achievments().setFirstClaimedMessageShown();
    }
    EconomyWorld next(store);
    next.load(kAchievments);
    auto& am = next.achievments();
    EXPECT_TRUE(am.getAchievmentById("Hit10")->isClaimed);
    EXPECT_TRUE(am.getAchievmentById("Hit20")->isVisible);
    // Four members start visible: Hit10, HitDone, Points and GetStars10. Claiming Hit10 reveals
    // Hit20, which makes five; a claimed member still counts as visible.
    EXPECT_EQ(am.getVisibleAchievmentCount(), 5);
    // The two hint flags are stored separately: marking the claim message as shown leaves the
    // unlock message still to be shown.
    EXPECT_TRUE(am.haveShownFirstClaimMessage);
    EXPECT_FALSE(am.haveShownFirstUnlockMessage);
}

TEST(Achievments, ASceneComponentAdvancesAFamilyAtStartAndFromSceneEvents) {
    EconomyWorld ew;
    // The second argument adds a scene object whose component names a family prefix, not a single
    // id.
    ew.load(kAchievments, R"({"name": "Counter", "components": {
        "IncrementAchievment": {"achievment": "Hit", "incrementOnStart": true}}})");
    auto& am = ew.achievments();
    EXPECT_EQ(am.getAchievmentValue("Hit10"), 1);
    EXPECT_EQ(am.getAchievmentValue("Hit20"), 1);  // hidden members count too
    // Scene events call the same method; it adds one more on top of the one counted at start.
    ew.cw.tw.find("Counter")->getComponent<IncrementAchievment>()->Increment();
    EXPECT_EQ(am.getAchievmentValue("Hit10"), 2);
    EXPECT_EQ(am.getAchievmentValue("Points"), 0);
}

TEST(Achievments, UnknownIdsChangeNothingAndReadAsZero) {
    EconomyWorld ew;
    ew.load(kAchievments);
    auto& am = ew.achievments();
    // These four calls name an id missing from the list. They must return without failing and
    // without adding an entry for it.
    am.incrementAchievment("Nope", 5, true);
    am.setAchievmentVisibility("Nope", true);
    am.unlockAchievment("Nope", true);
    am.resetAchievment("Nope");
    EXPECT_EQ(am.getAchievmentValue("Nope"), 0);
    EXPECT_EQ(ew.saved("achievmentWithIdNope"), "");
}

}  // namespace
}  // namespace fm::test
