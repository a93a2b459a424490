// The registry of the run and the game manager: purse, score, observers, log, reset.
#include "base/log.h"
#include "base/random.h"
#include "core/SaveIntegrity.h"
#include "core/ScenesManager.h"
#include "core_world.h"
#include "engine/scene/world.h"
#include "platform/crypto/md5.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using eng::log::Level;

/// Writes values as an earlier run of the game would have.
void saveAsEarlierRun(CoreWorld& cw, const std::string& key, int value) {
    // Call this before the managers load, since they read the store as they start. It uses the
    // world's own saver keys and goes through SaveIntegrity, so the value gets a record that
    // verifies later.
    platform::Md5 md5;
    eng::Random random(3);
    SaveIntegrity(*cw.prefs, CoreServices::of(cw.world()).saverKeys(), md5, random)
        .saveInt(key, value);
}

TEST(Registry, ALaterSceneRegistryDestroysItselfAndTheFirstKeepsItsState) {
    CoreWorld cw;
    cw.loadWithManagers();
    ManagersRefs* first = &cw.refs();
    cw.game().AddCoins(12);
    // This level brings its own Managers object, which has to give way, while Ground shows that
    // the rest of the scene loads normally.
    cw.tw.loadScene("Level_1", R"({"objects": [{"template": "Managers"}, {"name": "Ground"}]})");
    cw.tw.step(2);
    // The same pointer, together with the 12 coins below, shows that the first registry lived
    // through the scene change and wasn't rebuilt.
    EXPECT_EQ(ManagersRefs::instance(cw.world()), first);
    EXPECT_EQ(cw.world().findObjectsOfType<ManagersRefs>().size(), 1u);
    EXPECT_EQ(cw.world().findObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(cw.game().coins, 12);
    EXPECT_NE(cw.tw.find("Ground"), nullptr);
}

TEST(Registry, ADestroyedRegistryIsAbsentAndThereIsNoneWithoutAManagersObject) {
    CoreWorld cw;
    cw.tw.loadScene("Empty", R"({"objects": [{"name": "Alone"}]})");
    cw.tw.step();
    EXPECT_EQ(ManagersRefs::instance(cw.world()), nullptr);
    cw.loadWithManagers();
    ManagersRefs* r = ManagersRefs::instance(cw.world());
    ASSERT_NE(r, nullptr);
    cw.world().destroy(r->gameObject());
    // No frame runs between the destroy and this check, so the registry has to be gone for lookups
    // at once.
    EXPECT_EQ(ManagersRefs::instance(cw.world()), nullptr);
}

TEST(Registry, AManagerWithoutAFieldStaysFoundUntilDestroyed) {
    CoreWorld cw;
    cw.loadWithManagers();
    ManagersRefs& refs = cw.refs();
    RecordingObserver& first = cw.newObserver("First");
    RecordingObserver& second = cw.newObserver("Second");
    // Both observers become children of the registry, where manager<T>() finds them. First comes
    // ahead of Second, so it is the one found.
    first.transform().setParent(&refs.transform());
    second.transform().setParent(&refs.transform());
    ASSERT_EQ(refs.manager<RecordingObserver>(), &first);

    // Found once: a later sibling order does not change which one the registry hands out.
    second.transform().setAsFirstSibling();
    EXPECT_EQ(refs.manager<RecordingObserver>(), &first);
    EXPECT_EQ(refs.manager<IObserver>(), static_cast<IObserver*>(&second));  // first asked now

    // Destroys only the component and leaves its object in place; further down, the whole object
    // of Second goes. In both cases the remembered result must not outlive what it points to.
    cw.world().destroy(first);
    cw.tw.step();
    EXPECT_EQ(refs.manager<RecordingObserver>(), &second);  // looked for again
    cw.world().destroy(second.gameObject());
    cw.tw.step();
    EXPECT_EQ(refs.manager<RecordingObserver>(), nullptr);
    EXPECT_EQ(refs.manager<IObserver>(), nullptr);
}

TEST(GameState, StartReadsVerifiedCoinsAndScoreAndTamperedOnesAsZero) {
    CoreWorld cw;
    saveAsEarlierRun(cw, "Coins", 40);
    saveAsEarlierRun(cw, "Score", 17);
    // Writes past SaveIntegrity, so the stored record still belongs to 17 and no longer matches
    // 999. The score then reads as 0, not as 17 or 999.
    cw.prefs->setInt("Score", 999);  // edited by hand
    // Has to exist before the load, because the warning is logged while the managers start.
    eng::log::Capture logs;
    cw.loadWithManagers();
    EXPECT_EQ(cw.game().coins, 40);
    EXPECT_EQ(cw.game().globalScore, 0);
    EXPECT_TRUE(logs.contains("Check encryption failed for Score", Level::Warning));
}

TEST(GameState, CoinChangesNotifySaveAndANewCoinObserverIsToldAtOnce) {
    CoreWorld cw;
    cw.loadWithManagers();
    auto& earlier = cw.newObserver("Earlier");
    auto& everything = cw.newObserver("Everything");
    auto& scoreOnly = cw.newObserver("ScoreOnly");
    cw.game().addObserver(&earlier, "coins");
    cw.game().addObserver(&everything);
    cw.game().setScoreObserver(&scoreOnly);
    // Setting an observer can itself send calls, as Fresh shows below, so the counts start again
    // from zero here.
    earlier.calls.clear();
    everything.calls.clear();
    scoreOnly.calls.clear();

    auto& fresh = cw.newObserver("Fresh");
    // Setting a coin observer sends a coin notification to everyone who listens to coins, not just
    // to the new one, hence one call each for Earlier and Everything.
    cw.game().setCoinsObserver(&fresh);
    EXPECT_EQ(fresh.calls.size(), 1u);
    EXPECT_EQ(earlier.calls.size(), 1u);
    EXPECT_EQ(everything.calls.size(), 1u);

    cw.game().AddCoinsWithEffect(15);
    cw.game().RemoveCoins(20);
    EXPECT_EQ(cw.game().coins, -5);  // the purse is not checked here; callers check
    // One call on being set, one for the 15 coins added and one for the 20 removed. ScoreOnly
    // hears none of them.
    EXPECT_EQ(fresh.calls.size(), 3u);
    EXPECT_TRUE(scoreOnly.calls.empty());
    EXPECT_EQ(cw.saver().getIntParameter("Coins"), -5);

    cw.game().removeCoinsObserver(&fresh);
    cw.game().AddCoins(1);
    EXPECT_EQ(fresh.calls.size(), 3u);
}

TEST(GameState, ScoreDeltaFollowsEachChange) {
    CoreWorld cw;
    cw.loadWithManagers();
    cw.game().SetGlobalScore(80);
    cw.game().SetGlobalScore(50);
    // The delta is the new score minus the one before: 50 - 80 = -30. The next change replaces it
    // with 20 and doesn't add up to -10.
    EXPECT_EQ(cw.game().getLastScoreDelta(), -30);
    cw.game().AddPointsScore(20);
    EXPECT_EQ(cw.game().getLastScoreDelta(), 20);
    EXPECT_EQ(cw.game().globalScore, 70);
    EXPECT_EQ(cw.saver().getIntParameter("Score"), 70);
    cw.game().resetLastScoreDelta();
    EXPECT_EQ(cw.game().getLastScoreDelta(), 0);
}

TEST(GameState, LogLinesHaveTheFixedFormatAndObeyTheSwitch) {
    CoreWorld cw;
    cw.loadWithManagers();
    using Fn = void (GameManager::*)(const std::string&, const std::string&) const;
    // Pairs each log method with the level its line must carry.
    struct Case {
        Fn fn;
        Level level;
    };
    for (Case c :
         {Case{&GameManager::Log, Level::Info}, Case{&GameManager::LogWarn, Level::Warning},
          Case{&GameManager::LogError, Level::Error}}) {
        for (bool enabled : {true, false}) {
            // The switch silences warnings and errors sent through these methods too, not only the
            // info lines.
            cw.game().enableDebugLog = enabled;
            eng::log::Capture logs;
            (cw.game().*c.fn)("GameManager", "x");
            ASSERT_EQ(logs.lines().size(), enabled ? 1u : 0u);
            if (enabled) {
                EXPECT_EQ(logs.lines()[0].text, "[GameManager]x");
                EXPECT_EQ(logs.lines()[0].level, c.level);
            }
        }
    }
}

TEST(GameState, ResetWipesPurseScoreStoreAndLevels) {
    CoreWorld cw;
    cw.loadWithManagers(R"({"ScenesManager": {"levels": [
        {"SceneID": 1, "isUnlocked": true, "Score": 3},
        {"SceneID": 2, "isUnlocked": true, "Score": 2}]}})");
    cw.game().AddCoins(30);
    cw.game().SetGlobalScore(12);
    // A value that belongs to neither purse nor score, to show that the reset clears the whole
    // store.
    cw.saver().saveBoolParameter("AudioMute", true);
    auto& watcher = cw.newObserver("Watcher");
    cw.game().addObserver(&watcher);

    cw.game().ResetGameValues();
    EXPECT_EQ(cw.game().coins, 0);
    EXPECT_EQ(cw.game().globalScore, 0);
    // The reset goes through the normal score change, so the delta is 0 - 12 and not 0.
    EXPECT_EQ(cw.game().getLastScoreDelta(), -12);
    EXPECT_EQ(watcher.calls.size(), 2u);  // the score change, then everyone
    // Setting coins and score to zero must not leave saved zeros behind: no value and no integrity
    // record may remain.
    EXPECT_TRUE(cw.prefs->entries().empty());
    EXPECT_FALSE(cw.saver().getBoolParameter("AudioMute"));
    const auto& levels = cw.refs().scenesManager->levels;
    // The first level stays open after a reset; the second was opened by the overrides above and
    // must be locked again.
    EXPECT_TRUE(levels[0].isUnlocked);
    EXPECT_FALSE(levels[1].isUnlocked);
    EXPECT_EQ(levels[0].Score + levels[1].Score, 0);
}

TEST(GameState, TheStartUpResetSwitchWipesSavedProgressFirst) {
    CoreWorld cw;
    saveAsEarlierRun(cw, "Coins", 9);
    // The saved 9 coins verify, so without the switch they would be read back. The wipe has to
    // come before that read.
    cw.loadWithManagers(R"({"GameManager": {"resetGameValueStartUp": true}})");
    EXPECT_EQ(cw.game().coins, 0);
    // The key itself is gone, which is different from a saved 0.
    EXPECT_FALSE(cw.prefs->hasKey("Coins"));
}

TEST(GameState, SceneEventsCallAddCoinsAndAddPointsScore) {
    CoreWorld cw;
    // The scene names its target by path, component and method as plain text, so renaming AddCoins
    // or AddPointsScore breaks such events without a compile error.
    cw.loadWithManagers("{}", R"({"name": "Start", "components": {"OnStartEvent": {"onStart": [
        {"target": "@/Managers", "component": "GameManager", "method": "AddCoins", "argument": 5},
        {"target": "@/Managers", "component": "GameManager", "method": "AddPointsScore",
         "argument": 3}]}}})");
    EXPECT_EQ(cw.game().coins, 5);
    EXPECT_EQ(cw.game().globalScore, 3);
    EXPECT_EQ(cw.saver().getIntParameter("Coins"), 5);
    EXPECT_EQ(cw.saver().getIntParameter("Score"), 3);
}

}  // namespace
}  // namespace fm::test
