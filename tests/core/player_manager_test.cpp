// The player profile: experience and levels, luck, and the saved record.
#include "base/log.h"
#include "core/PlayerManager.h"
#include "core_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Runs the player profile inside a loaded world whose managers come from scene data, with the top
// level lowered to 5 so that the cap is quickly reached. The tests set the public fields directly,
// call one operation and check the fields, the log or the saved text. Saved progress passes
// through the world's saver and preferences, which the last two tests use to hand a record to a
// second world or to alter it behind the saver's back.
class Profile : public ::testing::Test {
protected:
    void SetUp() override { cw.loadWithManagers(R"({"PlayerManager": {"levelMax": 5}})"); }
    PlayerManager& player() { return *cw.refs().playerManager; }
    CoreWorld cw;
};

TEST_F(Profile, GainingExperience) {
    struct Case {
        int level, xp, threshold, gain;
        int levelAfter, xpAfter, thresholdAfter;
    };
    // In the first row 90 + 30 = 120 reaches 100, so the level rises, xp returns to 0 and the
    // threshold becomes 120. In the third, 10 + 89 = 99 falls one short and only xp changes. In
    // the last, level 5 is the cap, yet xp and threshold still move on.
    for (Case c : {Case{1, 90, 100, 30, 2, 0, 120},  // the surplus is dropped
                   Case{1, 0, 100, 500, 2, 0, 120},  // one level per call
                   Case{1, 10, 100, 89, 1, 99, 100}, Case{5, 0, 100, 100, 5, 0, 120}}) {
        player().level = c.level;
        player().xp = c.xp;
        player().xpToLevelUp = c.threshold;
        player().gainXP(c.gain);
        EXPECT_EQ(player().level, c.levelAfter);
        EXPECT_EQ(player().xp, c.xpAfter);
        EXPECT_EQ(player().xpToLevelUp, c.thresholdAfter);
    }
}

TEST_F(Profile, ThresholdsGrowByAFifthAndTheLevelStopsAtItsMaximum) {
    std::vector<int> thresholds{player().xpToLevelUp};
    player().xp = 40;
    for (int i = 0; i < 6; ++i) {
        player().levelUp();
        thresholds.push_back(player().xpToLevelUp);
    }
    // Each step multiplies by 1.2 and drops the fraction: 144 gives 172.8, kept as 172, and 172
    // gives 206.4, kept as 206. The threshold goes on growing after the level has stopped at 5.
    EXPECT_EQ(thresholds, (std::vector<int>{100, 120, 144, 172, 206, 247, 296}));
    EXPECT_EQ(player().level, 5);
    EXPECT_EQ(player().xp, 0);
}

TEST_F(Profile, LuckStaysWithinZeroAndOne) {
    struct Case {
        float before, increment, after;
    };
    for (Case c : {Case{0.8f, 0.5f, 1.0f}, Case{0.1f, -2.0f, 0.0f}, Case{0.1f, 0.2f, 0.3f}}) {
        player().luck = c.before;
        eng::log::Capture logs;
        player().IncrementLuck(c.increment);
        EXPECT_FLOAT_EQ(player().luck, c.after);
        EXPECT_EQ(logs.lines().size(), 1u);
    }
    player().luck = 0.25f;
    eng::log::Capture logs;
    player().IncrementLuck(0.5f);
    EXPECT_TRUE(logs.contains("[Managers]Luck incremented by 0.5, now luck = 0.75"));
}

TEST_F(Profile, EveryChangeIsSavedAndTheNextRunLoadsIt) {
    player().playerName = "Robin";
    player().gainXP(130);
    player().IncrementLuck(0.2f);
    std::string saved = cw.saver().getStringParameter("playerStats");
    EXPECT_EQ(saved, R"({"playerName":"Robin","PV":0,"Mana":0,"strength":0,"precision":0,)"
                     R"("level":2,"xp":0,"xpToLevelUp":120,"luck":0.3})");

    CoreWorld later;
    // All entries are copied, not just playerStats, because the value is accepted only together
    // with its digest and salt index. The copy must come before loading, which is when the profile
    // is read.
    for (const auto& e : cw.prefs->entries())
        later.prefs->set({&e, 1});
    later.loadWithManagers();
    PlayerManager& p = *later.refs().playerManager;
    EXPECT_EQ(p.playerName, "Robin");
    EXPECT_EQ(p.level, 2);
    EXPECT_EQ(p.xpToLevelUp, 120);
    EXPECT_FLOAT_EQ(p.luck, 0.3f);
}

TEST_F(Profile, ATamperedRecordLeavesTheSceneValues) {
    // Writing straight to the preferences bypasses the saver, so no matching digest exists and the
    // load leaves level 1 and threshold 100 in place.
    cw.prefs->setString("playerStats", R"({"level":40})");
    PlayerManager& p = player();
    p.LoadPlayerStatus();
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.xpToLevelUp, 100);
}

}  // namespace
}  // namespace fm::test
