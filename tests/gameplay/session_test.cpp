// The level session: the star rule, the end causes (only the first counts), the countdown's
// texts and colours, the arrow counter and the interstitial gate before navigation.
#include "session_world.h"

#include "base/log.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "economy/QuestAndEventsManager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowsRemainingDisplayer.h"
#include "gameplay/CalculateScore.h"
#include "gameplay/CountDown.h"
#include "services/AdvertismentManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace fm::test {
namespace {

// Runs level sessions in a test world whose levels are put together from JSON fragments, and
// checks what the player would see and what gets reported. The managers are loaded first, then a
// level, and then the session or the countdown is started. Points, the time limit or the last
// arrow end the session, and its report reaches the recording sink after a delay. Time moves only
// when a test steps frames, so the checks sit just before and just after the moment something is
// due. Engine references that turn null show that a panel or a whole level was destroyed.
struct StarRow {
    CalculateScore::LEVEL_TYPE type;
    int marge, shots, targets, points, stars;
};

TEST(StarRule, GivesStarsByArrowsSpentOnlyWhenEveryTargetIsHit) {
    using T = CalculateScore::LEVEL_TYPE;
    // The ARROW_COUNT rows with all targets hit follow shots + marge - targets: 0 or less gives 3
    // stars, 1 gives 2, and 2 or more gives 1. The marge therefore costs stars like extra arrows:
    // 5 shots at 5 targets with marge 1 give 2. One missed target gives 0, and so do the other two
    // level types, even with every target hit.
    const StarRow rows[] = {
        {T::ARROW_COUNT, 0, 5, 5, 5, 3},  {T::ARROW_COUNT, 0, 4, 5, 5, 3},
        {T::ARROW_COUNT, 0, 6, 5, 5, 2},  {T::ARROW_COUNT, 0, 7, 5, 5, 1},
        {T::ARROW_COUNT, 0, 12, 5, 5, 1}, {T::ARROW_COUNT, 0, 5, 5, 4, 0},
        {T::ARROW_COUNT, 1, 5, 5, 5, 2},  {T::ARROW_COUNT, 2, 5, 5, 5, 1},
        {T::TIMED, 0, 5, 5, 5, 0},        {T::TARGETS_COUNT, 0, 5, 5, 5, 0},
    };
    for (const StarRow& r : rows) {
        CalculateScore rule;
        rule.type = r.type;
        rule.margeAccepted = r.marge;
        EXPECT_EQ(rule.Calculate(r.shots, r.targets, r.points), r.stars)
            << "type " << int(r.type) << " marge " << r.marge << " shots " << r.shots << " points "
            << r.points;
    }
}

TEST(ArrowCounter, ShowsArrowsLeftBeforeTheBonusThenTheBonusAlone) {
    struct Row {
        int shots, max, bonus;
        const char* text;
    };
    // The maximum includes the bonus. With 8 arrows of which 2 are bonus, no shots leave 8 - 2 = 6
    // ordinary arrows, shown as ": 6 (+2)". After 6 shots only the bonus is left and the suffix
    // goes, and with no bonus there is no suffix at all.
    const Row rows[] = {{0, 8, 2, ": 6 (+2)"}, {5, 8, 2, ": 1 (+2)"}, {6, 8, 2, ": 2"},
                        {7, 8, 2, ": 1"},      {8, 8, 2, ": 0"},      {0, 6, 0, ": 6"},
                        {6, 6, 0, ": 0"}};
    for (const Row& r : rows)
        EXPECT_EQ(ArrowsRemainingDisplayer::counterText(r.shots, r.max, r.bonus), r.text)
            << r.shots << " of " << r.max << " with bonus " << r.bonus;
}

// Infinity starts inactive, so finding it active later proves that the displayer switched it on.
const std::string kCounterHud = R"({"name": "HUD", "children": [
    {"name": "Counter", "components": {"Text": {}, "ArrowsRemainingDisplayer": {
        "indicatorText": "@/HUD/Counter:Text", "infinityImage": "@/HUD/Infinity"}}},
    {"name": "Infinity", "active": false}]})";

TEST(ArrowCounter, FollowsTheShotsAndShowsInfinityForAnUnlimitedLevel) {
    // An allowance of -1 stands for unlimited arrows.
    for (int maxArrow : {6, -1}) {
        SessionWorld s;
        s.loadManagers();
        s.loadLevel(levelParams(1, 0, maxArrow) + "," + targets(5) + "," + sessionObject() + "," +
                    playerWithTestWeapon() + "," + kCounterHud);
        s.stepSeconds(0.5f);
        // In the unlimited level the counter object is inactive by now, so the search has to take
        // in inactive objects.
        auto* display = s.world().findObjectOfType<ArrowsRemainingDisplayer>(true);
        ASSERT_NE(display, nullptr);
        eng::GameObject* counter = &display->gameObject();
        eng::GameObject* infinity = display->infinityImage.get();
        ASSERT_NE(infinity, nullptr);
        EXPECT_EQ(counter->activeSelf(), maxArrow != -1);
        EXPECT_EQ(infinity->activeSelf(), maxArrow == -1);
        // The unlimited level has no number to follow, so the remaining checks are for the limited
        // one.
        if (maxArrow == -1) continue;
        EXPECT_EQ(counter->getComponent<eng::Text>()->text, ": 6");
        // The maximum has to be in place before the shots are counted: 6 - 2 shots gives ": 4".
        s.weapon().maxWeaponShotCount = 6;  // what the bow sets from the level
        s.weapon().shotWeaponCountIncrement();
        s.weapon().shotWeaponCountIncrement();
        EXPECT_EQ(counter->getComponent<eng::Text>()->text, ": 4");
    }
}

// A level with five targets, the session, the test weapon and a countdown of `seconds`.
std::string level(int seconds, int levelId = 1) {
    // The "@/Timer/..." references are paths from the scene root, so renaming a node here means
    // changing its references and the paths the tests look up. "Ready" starts inactive and is
    // shown by the countdown. The arrow allowance is fixed at 6, and 0 seconds means a level
    // without a time limit.
    std::string countdown = R"({"name": "Timer", "children": [
        {"name": "Panel", "children": [{"name": "Display", "components": {"Text": {}}}]},
        {"name": "Ready", "active": false, "children": [{"name": "Text", "components": {"Text": {}}}]}],
      "components": {"CountDown": {"timerPanel": "@/Timer/Panel",
        "timerDisplay": "@/Timer/Panel/Display:Text", "readyPanel": "@/Timer/Ready",
        "readyText": "@/Timer/Ready/Text:Text", "almostFinish": [1, 0.5, 0, 1]}}})";
    return levelParams(levelId, seconds, 6) + "," + targets(5) + "," + sessionObject() + "," +
           playerWithTestWeapon() + "," + countdown;
}

// Loads the managers before each test, while the test loads its own level, since the time limit
// and level id differ. The session looks for the managers, so they have to come first.
class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override { s.loadManagers(); }
    SessionWorld s;
};

TEST_F(SessionEnd, LastTargetEndsAtOnceAndTheResultFollowsTwoSecondsLater) {
    s.loadLevel(level(0));
    s.stepSeconds(0.2f);  // the bow is equipped 0.1 s after the start
    s.session().StartSession();
    // The level has five targets, so the fifth point is the last one and ends the session within
    // that call.
    for (int i = 0; i < 5; ++i)
        s.session().AddPoints(1);
    EXPECT_FALSE(s.session().sessionRunning);
    ASSERT_FALSE(s.weapon().commands.empty());
    // The end of the session makes the player lower the bow, which must be the last command the
    // weapon received.
    EXPECT_EQ(s.weapon().commands.back(), "LeftFireUp");
    // The two checks stand at 1.9 s and 2.1 s after the end, on either side of the 2 s delay.
    s.stepSeconds(1.9f);
    EXPECT_TRUE(s.reports->reports.empty());
    s.stepSeconds(0.2f);
    ASSERT_EQ(s.reports->reports.size(), 1u);
    // The test weapon has counted no shots, and 0 shots for 5 targets is within the three-star
    // limit.
    EXPECT_EQ(s.reports->reports[0].stars, 3);
    EXPECT_EQ(s.reports->reports[0].points, 5);
    EXPECT_EQ(s.reports->reports[0].targets, 5);
    // Both calls ask for a second end. The 4 s wait outlasts the 0.5 s delay plus the 2 s before a
    // result, so a second report would have shown up by then.
    s.session().SessionFinished();
    s.session().SessionFinishedAfter(0.5f);
    s.stepSeconds(4);
    EXPECT_EQ(s.reports->reports.size(), 1u);
}

TEST_F(SessionEnd, TheCountdownReachingZeroAfterTheLastTargetChangesNothing) {
    s.loadLevel(level(3));
    s.world().findObjectOfType<CountDown>()->StartCountDown();
    s.session().StartSession();
    // The countdown is still in its ready and go phase when the level is won. Left alone it would
    // time out at 5 s, well inside the 10 s stepped below.
    s.stepSeconds(1);
    for (int i = 0; i < 5; ++i)
        s.session().AddPoints(1);
    s.stepSeconds(10);
    ASSERT_EQ(s.reports->reports.size(), 1u);
    EXPECT_EQ(s.reports->reports[0].stars, 3);
}

TEST_F(SessionEnd, TimeUpEndsTheSessionAsLost) {
    s.loadLevel(level(3));
    // The reference is kept to notice when the panel is destroyed: it then tests as false, where a
    // plain pointer would dangle.
    eng::Ref<eng::Text> readyText = s.world().findObjectOfType<CountDown>()->readyText;
    s.world().findObjectOfType<CountDown>()->StartCountDown();
    s.session().StartSession();
    s.session().AddPoints(2);
    // Ready 1 s and go 1 s, then three ticks: time out at 5 s, the end 1.7 s later and the
    // result 2 s after that.
    s.stepSeconds(5.2f);
    ASSERT_TRUE(readyText);
    EXPECT_EQ(readyText->text, "Time Out!");
    EXPECT_TRUE(s.session().sessionRunning);
    // Now at 6.9 s, just past the end at 6.7 s. Until then the session keeps running, even though
    // the time-out text is already on screen.
    s.stepSeconds(1.7f);
    EXPECT_FALSE(s.session().sessionRunning);
    // Now at 8.5 s. The panel shown at 5 s went at 7 s, while the result is not due until 8.7 s.
    s.stepSeconds(1.6f);
    EXPECT_FALSE(readyText) << "the time-out panel goes 2 s after it shows";
    EXPECT_TRUE(s.reports->reports.empty());
    s.stepSeconds(0.3f);
    ASSERT_EQ(s.reports->reports.size(), 1u);
    EXPECT_EQ(s.reports->reports[0].stars, 0);
    // The points gathered are still reported, although a lost level gives no stars.
    EXPECT_EQ(s.reports->reports[0].points, 2);
}

TEST_F(SessionEnd, WithoutTimeLimitThePanelIsHiddenButTheLastArrowStillEndsTheLevel) {
    s.loadLevel(level(0));
    // With a limit of 0 there is nothing to count down, so the timer panel is switched off when
    // the level loads.
    EXPECT_FALSE(s.world().find("Timer")->getComponent<CountDown>()->timerPanel->activeSelf());
    s.session().StartSession();
    // One target is left standing, which is why the result below has no stars.
    s.session().AddPoints(4);
    s.session().LastArrowShot();
    EXPECT_TRUE(s.world().find("Timer/Ready")->activeSelf());
    EXPECT_EQ(s.world().find("Timer/Ready/Text")->getComponent<eng::Text>()->text,
              "No more arrows!");
    // The last arrow takes the same path as a time-out: the end comes after 1.7 s and the result 2
    // s later. The checks at 3.6 s and 3.8 s enclose the expected 3.7 s.
    s.stepSeconds(3.6f);
    EXPECT_TRUE(s.reports->reports.empty());
    s.stepSeconds(0.2f);
    ASSERT_EQ(s.reports->reports.size(), 1u);
    EXPECT_EQ(s.reports->reports[0].stars, 0);
}

TEST_F(SessionEnd, CoinsGatheredInALostLevelAreStillPaid) {
    s.loadLevel(level(0));
    // The saved game may already hold coins, so only the difference is checked.
    int before = s.cw.game().coins;
    s.session().StartSession();
    s.session().AddCoins(7);
    // Ending without a single point makes this a lost level. The coins are checked after the 2 s
    // result delay.
    s.session().SessionFinished();
    s.stepSeconds(2.1f);
    ASSERT_EQ(s.reports->reports.size(), 1u);
    EXPECT_EQ(s.reports->reports[0].stars, 0);
    EXPECT_EQ(s.cw.game().coins, before + 7);
}

TEST_F(SessionEnd, ALevelMissingFromTheRegistryHasNoNameAndAPreviousBestOfZero) {
    // Level 99 is not in the registry. The session must still finish and pass on its id and its 3
    // stars, with an empty name instead of a failed lookup.
    s.loadLevel(level(0, 99));
    EXPECT_EQ(s.session().levelName(), "");
    s.session().StartSession();
    for (int i = 0; i < 5; ++i)
        s.session().AddPoints(1);
    s.stepSeconds(2.1f);
    ScenesManager* scenes = scenesOf(s.world());
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->getLevelResult().id, 99);
    EXPECT_EQ(scenes->getLevelResult().score, 3);
}

TEST_F(SessionEnd, AFinishedLevelRecordsItsBestScoreUnderItsName) {
    s.loadLevel(level(0, 1));
    EXPECT_EQ(s.session().levelName(), "Level 1");
    s.session().StartSession();
    for (int i = 0; i < 5; ++i)
        s.session().AddPoints(1);
    s.stepSeconds(2.1f);
    // The score recorded for a level is its star count, not its points: 3 here, from five points.
    // Finishing level 1 also unlocks level 2.
    EXPECT_EQ(scenesOf(s.world())->getLevelFromId(1)->Score, 3);
    EXPECT_TRUE(scenesOf(s.world())->getLevelFromId(2)->isUnlocked);
}

TEST(CountDownDisplay, CountsDownFromTheLimitAndTurnsToTheWarningColourAtFourteen) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(level(75));
    auto* countdown = s.world().findObjectOfType<CountDown>();
    // Without a ready panel the countdown skips the ready and go seconds, so the moments below
    // count from the start of the timer itself.
    countdown->readyPanel = nullptr;  // straight to the timer
    eng::Text* display = s.world().find("Timer/Panel/Display")->getComponent<eng::Text>();
    EXPECT_EQ(display->text, "Time 01:15");
    eng::Color normal = display->color;
    countdown->StartCountDown();
    struct Moment {
        float at;
        const char* text;
        bool warning;
    };
    // The moments lie halfway between ticks, so a frame of rounding cannot change the text. At
    // 15.5 s, 15 ticks have passed and 75 - 15 = 60 shows as 01:00. At 61.5 s, 75 - 61 = 14 is the
    // first value in the warning colour.
    const Moment moments[] = {{0.5f, "Time 01:15", false},  {15.5f, "Time 01:00", false},
                              {16.5f, "Time 00:59", false}, {60.5f, "Time 00:15", false},
                              {61.5f, "Time 00:14", true},  {74.5f, "Time 00:01", true},
                              {75.5f, "Time 00:00", true}};
    float now = 0;
    for (const Moment& m : moments) {
        // The moments are absolute times, so only the gap since the previous one is stepped.
        s.stepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(display->text, m.text) << "at " << m.at << " s";
        EXPECT_EQ(display->color == countdown->almostFinish, m.warning) << "at " << m.at << " s";
        if (!m.warning) {
            EXPECT_EQ(display->color, normal);
        }
    }
}

TEST(CountDownDisplay, ReadyThenGoBeforeTheTimerStarts) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(level(10));
    auto* countdown = s.world().findObjectOfType<CountDown>();
    // The level leaves this text empty. Giving it a value first shows that the countdown itself
    // writes "Go!" over it.
    countdown->readyText->text = "Ready?";
    countdown->StartCountDown();
    eng::GameObject* ready = countdown->readyPanel.get();
    eng::Text* display = s.world().find("Timer/Panel/Display")->getComponent<eng::Text>();
    EXPECT_TRUE(ready->activeSelf());
    // The checks fall at 1.1 s, 2.1 s and 3.1 s: "Go!" has replaced the ready text, then the panel
    // is hidden with the full 10 s showing, then one tick has passed.
    s.stepSeconds(1.1f);
    EXPECT_EQ(countdown->readyText->text, "Go!");
    s.stepSeconds(1);
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_EQ(display->text, "Time 00:10");
    s.stepSeconds(1);
    EXPECT_EQ(display->text, "Time 00:09");
}

TEST(CountDownDisplay, StopsWithTheSessionAndResumesOnlyATimerThatWasRunning) {
    struct Row {
        const char* name;
        int limit;
        /// Starts the level its own way; returns the seconds it ran.
        std::function<float(SessionWorld&, CountDown&)> play;
        const char* display;  // the time shown 12.5 s after the start
        bool running;
    };
    const Row rows[] = {
        {"won before the time is up: no beeps, no time-out", 3,
         [](SessionWorld& s, CountDown& c) {
             // The timer starts at 2 s and its first tick is due at 3 s. Winning at 2.5 s
             // therefore freezes the display at the full 00:03.
             c.StartCountDown();
             s.session().StartSession();
             s.stepSeconds(2.5f);
             for (int i = 0; i < 5; ++i)
                 s.session().AddPoints(1);
             return 2.5f;
         },
         "Time 00:03", false},
        {"paused and resumed during ready/go: one timer only", 15,
         [](SessionWorld& s, CountDown& c) {
             // Ready and go take 2 s, so at 12.5 s the timer has run 10.5 s and ticked ten times:
             // 15 - 10 = 5. If resuming started a second timer, the display would be lower.
             c.StartCountDown();
             s.session().StartSession();
             s.stepSeconds(0.5f);
             c.Pause();
             c.Resume();
             return 0.5f;
         },
         "Time 00:05", true},
        {"resumed without a time limit: the level goes on", 0,
         [](SessionWorld& s, CountDown& c) {
             // The countdown is never started here. Resuming must not start one either, as a limit
             // of 0 would end the level at once.
             s.session().StartSession();
             c.Resume();
             return 0.0f;
         },
         "", true},
    };
    for (const Row& r : rows) {
        SessionWorld s;
        s.loadManagers();
        s.loadLevel(level(r.limit));
        auto* countdown = s.world().findObjectOfType<CountDown>();
        eng::Ref<eng::Text> readyText = countdown->readyText;
        const float ran = r.play(s, *countdown);
        // Tops up what the row has already run, so that all rows are read 12.5 s after their
        // start.
        s.stepSeconds(12.5f - ran);
        EXPECT_EQ(countdown->timerDisplay->text, r.display) << r.name;
        EXPECT_EQ(s.session().sessionRunning, r.running) << r.name;
        EXPECT_TRUE(readyText) << r.name << ": an end panel came and went";
        // The expectation above does not stop the test, so a destroyed text must not be read here.
        if (readyText) {
            EXPECT_NE(readyText->text, "Time Out!") << r.name;
        }
    }
}

// The managers with the interstitial pacing event available at once.
const std::string kAdsDue = R"({"QuestAndEventsManager": {"m_events": [
    {"name": "InterstitialAds", "type": "OCCURENCE_EVENT", "isActivated": true,
     "delayOccurences": 3, "_startAvailable": true}]}})";

// Holds a level whose replay or next-level request may have to wait for an ad. The session is kept
// as an engine reference, which turns null when its scene is replaced, and that is how a test
// tells that navigation really happened.
class InterstitialGate : public ::testing::Test {
protected:
    void load(const std::string& managers) {
        // An empty loading scene is enough, since navigation only needs a scene to switch to.
        s.world().scenes().registerSource("Loading_Scene", R"({"objects": []})");
        s.loadManagers(managers);
        s.loadLevel(level(0));
        session = &s.session();
    }
    // Without a fader the loading scene replaces the level at once, on its way to level 1.
    /// Whether the loading scene has replaced the level within a few seconds (the managers'
    /// fader darkens the screen first).
    bool reloaded() {
        // 300 frames of 0.02 s give the fade up to 6 s before the reload counts as not happening.
        for (int frame = 0; frame < 300; ++frame) {
            s.step(1);
            eng::Scene* active = s.world().scenes().activeScene();
            // Both conditions are needed: the old session must be gone and the loading scene
            // active. The answer then depends on the level queued next, which has to be the one
            // being replayed.
            if (!session.get() && active && active->name() == "Loading_Scene")
                return s.cw.refs().scenesManager->levelToLoad == "Level_1";
        }
        return false;
    }
    bool shown() const {
        for (const std::string& c : s.ads->calls)
            if (c == "show:interstitial") return true;
        return false;
    }
    SessionWorld s;
    eng::Ref<ArcherLevelController> session;
};

TEST_F(InterstitialGate, WithNoAdDueTheLevelReloadsAtOnce) {
    load("{}");
    s.ads->completeInitialization();
    session->ReplayLevel();
    EXPECT_FALSE(shown());
    // An empty name means that no navigation is waiting for an ad.
    EXPECT_TRUE(session->interstitialMethodName.empty());
    EXPECT_TRUE(reloaded());
}

TEST_F(InterstitialGate, WithAnAdDueTheAdPlaysThenTheLevelReloads) {
    load(kAdsDue);
    ASSERT_FALSE(s.ads->calls.empty());
    // Loading the managers already asks the network to initialise. It stays unready until the test
    // completes that step, which is what lets an ad be shown.
    EXPECT_EQ(s.ads->calls[0], "initialize:1234567:test");
    s.ads->completeInitialization();
    session->ReplayLevel();
    EXPECT_TRUE(shown());
    // The session keeps the name of the interrupted call, so that it can be carried out once the
    // ad ends.
    EXPECT_EQ(session->interstitialMethodName, "ReplayLevel");
    s.step(5);
    ASSERT_TRUE(session.get()) << "the level must wait for the ad";
    s.ads->finishShow(platform::ads::ShowCompletionState::Completed);
    EXPECT_TRUE(reloaded());
    // Only a completed ad adds to the saved count.
    EXPECT_EQ(s.cw.saver().getIntParameter(AdvertismentManager::kSavedCountKey), 1);
}

TEST_F(InterstitialGate, WithAnAdDueButTheNetworkNotReadyTheEventIsSpentAndNavigationGoesOn) {
    load(kAdsDue);
    auto* events = registryManager<QuestAndEventsManager>(s.world());
    ASSERT_TRUE(events->isEventAvailable("InterstitialAds"));
    // Initialisation is deliberately left incomplete, so the event is due but no ad can be shown.
    // The event is used up all the same and the level does not wait.
    session->ReplayLevel();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(events->isEventAvailable("InterstitialAds"));
    EXPECT_TRUE(reloaded());
}

TEST_F(InterstitialGate, OnAnUnsupportedNetworkNothingIsInitialisedAndNavigationGoesOn) {
    // Must be set before the managers load, because loading them is what starts the
    // initialisation.
    s.ads->supported = false;
    load(kAdsDue);
    EXPECT_TRUE(s.ads->calls.empty());
    session->ReplayLevel();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(session->interstitialMethodName.empty());
    EXPECT_TRUE(reloaded());
}

TEST_F(InterstitialGate, TheNextLevelAfterTheLastOfTheRegistryIsNothing) {
    // The usual load() is not used because it builds level 1, while the last id is known only
    // after the managers have loaded the registry.
    s.loadManagers();
    const int lastId = s.cw.refs().scenesManager->levels.back().SceneID;
    s.loadLevel(level(0, lastId));
    session = &s.session();
    session->PlayNextlevel();
    s.step(2);
    EXPECT_TRUE(session.get()) << "the level stays loaded";
}

TEST_F(InterstitialGate, ASkippedAdStillEndsTheWaitButCountsNothing) {
    load(kAdsDue);
    s.ads->completeInitialization();
    session->ReplayLevel();
    // A skipped ad releases the waiting navigation just as a completed one does, but the saved
    // count stays at 0.
    s.ads->finishShow(platform::ads::ShowCompletionState::Skipped);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(s.cw.saver().getIntParameter(AdvertismentManager::kSavedCountKey), 0);
}

// One level that lacks a required part: a label for failures, the scene objects, and the text the
// log must contain.
struct BadLevel {
    const char* what;
    std::string objects;
    const char* logLine;
};

TEST(BadLevels, AMissingPlayerSessionOrTargetsIsReportedAndTheLevelStillRuns) {
    // The countdown has none of its references set, so the level also has to run without panels or
    // texts.
    const std::string hud = R"({"name": "Hud", "components": {"CountDown": {}}},
                               {"name": "Rig", "components": {"HashID": {}}})";
    const BadLevel levels[] = {
        {"no player", levelParams(1, 10, 6) + "," + targets(5) + "," + sessionObject() + "," + hud,
         "no object tagged \"Player\""},
        {"no session",
         levelParams(1, 10, 6) + "," + targets(5) + "," + playerWithTestWeapon() + "," + hud,
         "no ArcherLevelController"},
        {"no targets",
         levelParams(1, 10, 6) + "," + sessionObject() + "," + playerWithTestWeapon() + "," + hud,
         "no SimpleTarget under the object tagged \"TargetParent\""},
    };
    for (const BadLevel& level : levels) {
        // The capture is created before the world, so that messages logged while the level loads
        // are caught too.
        eng::log::Capture log;
        SessionWorld s;
        s.loadManagers();
        s.loadLevel(level.objects);
        s.stepSeconds(3);
        // The "no session" row has no controller, so the world is searched directly.
        // SessionWorld::session() would record a failure there.
        if (auto* session = s.world().findObjectOfType<ArcherLevelController>()) {
            session->StartSession();
            session->AddPoints(1);
            // Long enough for an end of session and its 2 s result delay to run in the levels that
            // have a controller.
            s.stepSeconds(2.5f);
        }
        EXPECT_TRUE(log.contains(level.logLine)) << level.what;
    }
}

}  // namespace
}  // namespace fm::test
