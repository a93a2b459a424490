// The level registry: best scores, unlocking by rule and stage gate, reset, results, arrivals.
#include "base/log.h"
#include "core/Analytics.h"
#include "core/ScenesManager.h"
#include "core_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fm::test {
namespace {

using eng::log::Level;

/// Levels 1..count of type PREVIOUS_SCORE needing 2 (level 6 is bought with coins), level 1
/// unlocked; stage 1 needs a global score of 10.
std::string registry(int count = 17) {
    // The comma goes in front of each entry except the first, so the list is valid JSON for any
    // count.
    std::string levels;
    for (int id = 1; id <= count; ++id) {
        if (!levels.empty()) levels += ",";
        levels += R"({"SceneID": )" + std::to_string(id) + R"(, "SceneName": "Level_)" +
                  std::to_string(id) + R"(", "valueToUnlock": 2, "unlockType": ")" +
                  (id == 6 ? "COINS" : "PREVIOUS_SCORE") + "\"" +
                  (id == 1 ? R"(, "isUnlocked": true)" : "") + "}";
    }
    return R"({"ScenesManager": {"stages": [{"stageName": "Forest"},
        {"stageName": "Mine", "starsNeededToUnlock": 10}], "levels": [)" +
           levels + "]}}";
}

// Gives each test a fresh world with the 17 levels loaded. level() dereferences the lookup
// directly, and the lookup returns null for an unknown id, so pass it only ids from 1 to 17.
class Levels : public ::testing::Test {
protected:
    void SetUp() override { cw.loadWithManagers(registry()); }
    ScenesManager& scenes() { return *cw.refs().scenesManager; }
    SimpleLevel& level(int id) { return *scenes().getLevelFromId(id); }
    CoreWorld cw;
};

TEST_F(Levels, SetLevelScoreKeepsTheBestAndUnlocksByTheNextLevelsRule) {
    struct Case {
        const char* name;
        int levelId, bestBefore, globalBefore, score;
        int nextId;
        bool nextUnlocked;
        int globalAfter;
    };
    // The gain over the old best is what reaches the global score: best 1 and score 4 add 3, so 1
    // becomes 4. Level 9 belongs to stage (8 + 1) / 8 = 1, which needs 10. Starting from 0 the
    // total is 3 and the gate holds; starting from 8 it is 11 and the level opens, so the gate is
    // tested after the gain is added.
    const Case cases[] = {
        {"no improvement still unlocks", 3, 3, 3, 2, 4, true, 3},
        {"improvement adds the gain", 3, 1, 1, 4, 4, true, 4},
        {"below the next level's need", 2, 0, 0, 1, 3, false, 1},
        {"next level bought with coins", 5, 0, 0, 5, 6, false, 5},
        {"stage gate closed", 8, 0, 0, 3, 9, false, 3},
        {"stage gate open", 8, 0, 8, 3, 9, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one world, so levels opened by an earlier row are locked again first.
        for (SimpleLevel& l : scenes().levels)
            l.isUnlocked = l.SceneID == 1;
        level(c.levelId).Score = c.bestBefore;
        cw.game().SetGlobalScore(c.globalBefore);
        // Emptied so that the hasKey check below sees only what this row's call saved.
        cw.prefs->removeAll();
        scenes().SetLevelScore(c.levelId, c.score);
        EXPECT_EQ(level(c.levelId).Score, std::max(c.bestBefore, c.score));
        EXPECT_EQ(cw.prefs->hasKey(level(c.levelId).defaultSerializedId()), c.score > c.bestBefore);
        EXPECT_EQ(level(c.nextId).isUnlocked, c.nextUnlocked);
        EXPECT_EQ(cw.game().globalScore, c.globalAfter);
    }
}

TEST(LevelAnalytics, LoadsAndUnlocksAreSentWithTheirNumbers) {
    CoreWorld cw;
    auto recording = std::make_unique<platform::RecordingAnalytics>();
    // The reference is taken before ownership moves to the Analytics subsystem, which keeps the
    // recorder alive for the checks.
    platform::RecordingAnalytics& events = *recording;
    cw.world().addSubsystem(std::make_unique<Analytics>(std::move(recording)));
    // MainScene is at index 1 of this list, the number that the load event carries.
    cw.world().scenes().setBuildList({"Other", "MainScene"});
    cw.loadWithManagers(registry(3));
    EXPECT_EQ(events.events, (std::vector<std::string>{"Loaded level:1"}));
    // A score of 2 exactly meets level 2's valueToUnlock, so reaching the value is enough.
    cw.refs().scenesManager->SetLevelScore(1, 2);  // opens level 2
    EXPECT_EQ(events.events, (std::vector<std::string>{"Loaded level:1", "Unlock_level2"}));
}

TEST(LevelAnalytics, TheLocalSinkWritesOneJsonLinePerEvent) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "fm_analytics" / "a.jsonl";
    // With the folder gone, the sink has to create it, and no lines from an earlier run can be
    // read back.
    std::filesystem::remove_all(file.parent_path());
    platform::ManualClock clock(*platform::makeLocalTime(2026, 12, 23, 10, 0, 0));
    {
        // The inner scope destroys the sink, so its output is complete before the file is opened
        // for reading.
        platform::JsonLinesAnalytics sink(file, clock);
        sink.post("Loaded level:1");
        sink.post("Bought item:Arc \"royal\"");
    }
    std::ifstream in(file);
    std::string a, b, extra;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, R"({"time":"2026-12-23T10:00:00","event":"Loaded level:1"})");
    EXPECT_EQ(b, R"({"time":"2026-12-23T10:00:00","event":"Bought item:Arc \"royal\""})");
    // A failed third read proves that the two events gave exactly two lines.
    EXPECT_FALSE(std::getline(in, extra));
}

TEST_F(Levels, AStageThatTheArrayDoesNotCoverStaysLocked) {
    // Far above any stage's need, so a low global score can't be the reason the level stays
    // locked.
    cw.game().SetGlobalScore(1000);
    eng::log::Capture logs;
    scenes().SetLevelScore(16, 5);  // (16 + 1) / 8 = stage 2, past the two stages
    EXPECT_FALSE(level(17).isUnlocked);
    EXPECT_TRUE(logs.contains("no stage 2", Level::Warning));
}

TEST_F(Levels, TheLastLevelsSuccessorIsNotFound) {
    eng::log::Capture logs;
    // Level 18 doesn't exist. The failed lookup is logged as an error, but level 17's own score is
    // still recorded.
    scenes().SetLevelScore(17, 5);
    EXPECT_TRUE(logs.contains("[Managers]Level with id 18 not found!", Level::Error));
    EXPECT_EQ(level(17).Score, 5);
}

TEST_F(Levels, UnlockingMarksTheNextUnlockableSavesAndTellsBoth) {
    auto& four = cw.newObserver("Four");
    auto& five = cw.newObserver("Five");
    auto& six = cw.newObserver("Six");
    // Each observer is registered under one level id and hears of that level alone. Unlocking 4
    // changes 4 and marks 5, so the observer of 6 gets no call.
    scenes().addObserver(&four, "4");
    scenes().addObserver(&five, "5");
    scenes().addObserver(&six, "6");
    scenes().UnlockLevel(4);
    EXPECT_TRUE(level(4).isUnlocked);
    EXPECT_TRUE(level(5).isUnlockable);
    EXPECT_FALSE(level(5).isUnlocked);
    EXPECT_EQ(four.calls.size(), 1u);
    EXPECT_EQ(five.calls.size(), 1u);
    EXPECT_TRUE(six.calls.empty());
    // Level 4 is saved as unlocked with isUnlockable still false: unlocking a level sets that flag
    // on its successor, not on itself.
    EXPECT_EQ(cw.saver().getStringParameter("levelWithId4"),
              R"({"Score":0,"isUnlocked":true,"isUnlockable":false})");
    EXPECT_EQ(cw.saver().getStringParameter("levelWithId5"),
              R"({"Score":0,"isUnlocked":false,"isUnlockable":true})");
}

TEST_F(Levels, RegistryQueries) {
    // With only level 1 open the answer is 2, the first level still locked. Once nothing is locked
    // it is -1.
    EXPECT_EQ(scenes().lastLevelUnlocked(), 2);
    for (SimpleLevel& l : scenes().levels)
        l.isUnlocked = true;
    EXPECT_EQ(scenes().lastLevelUnlocked(), -1);
    // The question is asked about the level after the one in levelResult: 3 asks about level 4,
    // while 17 has no successor and gives false.
    scenes().levelResult = SimpleLevelResult(3, 0, 0, 0);
    EXPECT_TRUE(scenes().isNextLevelUnlocked());
    scenes().levelResult = SimpleLevelResult(17, 0, 0, 0);
    EXPECT_FALSE(scenes().isNextLevelUnlocked());
    EXPECT_EQ(scenes().getLevelFromId(99), nullptr);
}

TEST_F(Levels, ResetLocksAllButTheFirstEntryAndClearsScores) {
    for (SimpleLevel& l : scenes().levels) {
        l.isUnlocked = true;
        l.isUnlockable = true;
        l.Score = 3;
    }
    auto& watcher = cw.newObserver("W");
    // Registered without an id, this observer hears of every level, hence one call per level in
    // the check below.
    scenes().addObserver(&watcher);
    scenes().ResetAll();
    EXPECT_TRUE(level(1).isUnlocked);
    for (const SimpleLevel& l : scenes().levels) {
        EXPECT_EQ(l.Score, 0);
        // The flag was set before the reset and is still true after it; the reset takes back the
        // lock state and the score only.
        EXPECT_TRUE(l.isUnlockable);
        if (l.SceneID != 1) {
            EXPECT_FALSE(l.isUnlocked);
        }
    }
    EXPECT_EQ(watcher.calls.size(), scenes().levels.size());
    EXPECT_TRUE(cw.prefs->entries().empty());
}

TEST_F(Levels, AnAlwaysUnlockedLevelStaysOpenThroughAReset) {
    // Levels 4 and 6 keep their own types and are locked again, which shows that the exemption
    // belongs to the single level.
    level(5).unlockType = SimpleLevel::UNLOCK_TYPE::ALWAYS_UNLOCKED;
    for (SimpleLevel& l : scenes().levels)
        l.isUnlocked = true;
    scenes().ResetAll();
    EXPECT_TRUE(level(5).isUnlocked);
    EXPECT_FALSE(level(4).isUnlocked);
    EXPECT_FALSE(level(6).isUnlocked);
}

TEST_F(Levels, TheResultObserverIsToldOnceATenthOfASecondAfterTheMainSceneArrives) {
    auto& screen = cw.newObserver("ResultScreen");
    // The observer has to outlive two scene loads, so its object is taken out of the scene that
    // would destroy it.
    cw.world().dontDestroyOnLoad(screen.gameObject());
    scenes().setLevelResultObserver(&screen);
    cw.tw.loadScene("Level_3", R"({"objects": [{"name": "Target"}]})");
    cw.tw.step();
    EXPECT_FALSE(scenes().isMainScene());

    // The coins and the score are applied at once; only the call to the observer waits for the
    // main scene.
    scenes().SetLevelResults(SimpleLevelResult(3, 4, 7, 50));
    EXPECT_EQ(cw.game().coins, 7);
    EXPECT_EQ(level(3).Score, 4);
    EXPECT_EQ(scenes().getLevelResult().xPGain, 50);
    cw.tw.step(10);
    EXPECT_TRUE(screen.calls.empty());  // not before the main scene is back

    eng::log::Capture logs;
    cw.tw.loadScene("MainScene", R"({"objects": []})");
    cw.tw.step(4);  // the load, then 0.06 s
    EXPECT_TRUE(scenes().isMainScene());
    EXPECT_TRUE(logs.contains("[Managers]New scene loaded : MainScene", Level::Info));
    EXPECT_TRUE(screen.calls.empty());
    // Two more steps of 0.02 s bring the 0.06 s to the full 0.1 s.
    cw.tw.step(2);
    EXPECT_EQ(screen.calls.size(), 1u);
    // A second arrival, given 0.4 s, brings no further call, because the result has already been
    // announced.
    cw.tw.loadScene("MainScene", R"({"objects": []})");
    cw.tw.step(20);
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST_F(Levels, ShowingAResultAtOnceNeedsNoSceneChange) {
    auto& screen = cw.newObserver("ResultScreen");
    scenes().setLevelResultObserver(&screen);
    scenes().SetAndShowLevelResults(SimpleLevelResult(2, 1, 0, 0));
    EXPECT_FALSE(scenes().showLevelResult);
    // Four steps are 0.08 s at most, just short of the delay, and the two after them pass it. The
    // delay runs from the call itself, without a scene load.
    cw.tw.step(4);
    EXPECT_TRUE(screen.calls.empty());
    cw.tw.step(2);
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST(LevelsStartUp, SavedLevelsLoadWhenSavingIsOn) {
    for (bool saving : {true, false}) {
        SCOPED_TRACE(saving);
        CoreWorld cw;
        cw.tw.loadScene("Boot", R"({"objects": [{"template": "Managers"}]})");
        cw.tw.step();
        cw.saver().saveStringParameter("levelWithId2",
                                       R"({"Score":2,"isUnlocked":true,"isUnlockable":true})");
        CoreWorld later;  // a later run with the same store content
        // Copies the raw entries one by one, so whatever the saver stored beside the level's JSON
        // comes along with it.
        for (const auto& e : cw.prefs->entries())
            later.prefs->set({&e, 1});
        std::string config = registry(3);
        // Position 1 is just behind the opening brace, so the new member and its trailing comma
        // land in front of "ScenesManager" and the text stays valid JSON.
        config.insert(1, R"("SaverManager": {"saveProgression": )" +
                             std::string(saving ? "true" : "false") + "},");
        later.loadWithManagers(config);
        SimpleLevel& two = *later.refs().scenesManager->getLevelFromId(2);
        // With saving off, the stored level is ignored and level 2 keeps its configured state,
        // locked with score 0.
        EXPECT_EQ(two.isUnlocked, saving);
        EXPECT_EQ(two.Score, saving ? 2 : 0);
        EXPECT_TRUE(later.refs().scenesManager->isMainScene());
    }
}

}  // namespace
}  // namespace fm::test
