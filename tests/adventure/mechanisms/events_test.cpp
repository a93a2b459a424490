// Conditions, run-once events across restarts, timed activators and events, button actions.
#include "adventure/mechanisms/ActionOnButton.h"
#include "adventure/mechanisms/ConditionnalEvent.h"
#include "adventure/mechanisms/TimedEventExecutor.h"
#include "core/SaverManager.h"
#include "engine/input/input_event.h"
#include "engine/input/keys.h"
#include "mechanisms_world.h"
#include "platform/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fm::test {
namespace {

// Builds the Door object with three unmet conditions, so indices 0 to 2 are valid. Its event logs
// "open" on the recorder, which means the scene also needs logObject().
std::string conditions(bool chronological, bool onlyOnce) {
    return R"({"name": "Door", "components": {"ConditionnalEvent": {"conditions": [false, false, false], "chronological": )" +
           std::string(chronological ? "true" : "false") + R"(, "OnlyOnce": )" +
           (onlyOnce ? "true" : "false") + R"(, "OnProceedEvent": )" + mark("open") + "}}}";
}

TEST(ConditionnalEvent, FiresWhenTheLastConditionIsMetInOrderOrInAnyOrder) {
    struct Row {
        bool chronological;
        std::vector<int> enabled;
        int fired;
        std::vector<bool> met;
    };
    // In order, a condition is met only once those before it are. For {0, 2, 1, 2} the first 2 is
    // dropped because 1 is still unmet, then 1 is accepted and the second 2 completes the list and
    // fires. In any order, {2, 2, 0} stays silent because repeating 2 does not stand in for 1.
    const Row rows[] = {
        {true, {0, 1, 2}, 1, {true, true, true}},
        {true, {2, 1, 0}, 0, {true, false, false}},  // later ones met too early are dropped
        {true, {0, 2}, 0, {true, false, false}},
        {true, {0, 2, 1, 2}, 1, {true, true, true}},
        {false, {2, 0, 1}, 1, {true, true, true}},
        {false, {2, 2, 0}, 0, {true, false, true}},
        {false, {-1, 3, 0, 1}, 0, {true, true, false}},  // outside the list: ignored
        {false, {0, 1, 2, 2}, 2, {true, true, true}},    // each call with all met fires again
    };
    for (const Row& r : rows) {
        // A new world for each row starts with an empty log and unmet conditions.
        MechanismsWorld m;
        m.loadBare(logObject() + "," + conditions(r.chronological, false));
        auto& c = m.component<ConditionnalEvent>("Door");
        for (int i : r.enabled)
            c.EnableCondition(i);
        SCOPED_TRACE(testing::Message() << "chronological " << r.chronological << ", row of "
                                        << r.enabled.size() << " calls");
        EXPECT_EQ(m.log().count("open"), r.fired);
        // The stored flags are compared as well as the count, since several rows fire nothing and
        // differ only in which conditions were kept.
        EXPECT_EQ(c.conditions.values, r.met);
    }
}

TEST(ConditionnalEvent, OnlyOnceFiresOnceThroughEnableAndExecute) {
    MechanismsWorld m;
    m.loadBare(logObject() + "," + conditions(false, true));
    auto& c = m.component<ConditionnalEvent>("Door");
    // The third call meets the last condition and fires. The fourth would fire again without
    // OnlyOnce, as the last row of the table above shows, and Execute is a second way in that has
    // to respect the same limit.
    for (int i : {0, 1, 2, 2})
        c.EnableCondition(i);
    c.Execute();
    EXPECT_EQ(m.log().count("open"), 1);
}

// The id is the key under which the flag is saved. The two events log different labels, so the log
// tells which branch ran.
std::string executeOnce() {
    return R"({"name": "Intro", "components": {"ExecuteOnce": {"_executionId": "dungeonIntro", "_delay": 1, "_event": )" +
           mark("first") + R"(, "_eventOtherwise": )" + mark("again") + "}}}";
}

TEST(ExecuteOnce, FirstStartOfTheInstallationThenEveryLaterStartAcrossRestarts) {
    // The process id in the folder name keeps test processes running at the same time from sharing
    // one database.
    const auto folder =
        std::filesystem::temp_directory_path() / ("fm_execute_once_" + std::to_string(::getpid()));
    // A database left by an earlier process with the same id would make the first pass look like a
    // later start.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "prefs.db";
    const char* expected[] = {"first", "again", "again"};
    for (const char* run : expected) {
        SCOPED_TRACE(run);
        // Each pass builds a new world and a new store over the same file, so only what was
        // written to disk carries over from one start to the next.
        MechanismsWorld m(std::make_shared<platform::SqlitePrefs>(file));
        m.loadWithManagers(logObject() + "," + executeOnce());
        // The two waits, 0.9 s and then 0.2 s, put the one-second delay between them: nothing at
        // 0.9 s, one call by 1.1 s.
        m.stepSeconds(0.9f);
        EXPECT_TRUE(m.log().calls.empty()) << "the event waits for its delay";
        m.stepSeconds(0.2f);
        // An assertion that ends the test here keeps the next line from reading the first element
        // of an empty log.
        ASSERT_EQ(m.log().calls.size(), 1u);
        EXPECT_EQ(m.log().calls[0].label, run);
        // Kept like every saved value: the value and its integrity record.
        EXPECT_EQ(m.cw.saver().getIntParameter("dungeonIntro", 0), 1);
        EXPECT_TRUE(m.store->get("dungeonIntro_encryption_check").has_value());
    }
    std::filesystem::remove_all(folder);
}

TEST(ExecuteOnce, ATamperedFlagReadsAsNotDoneAndRunsTheFirstEvent) {
    MechanismsWorld first;
    first.loadWithManagers(logObject() + "," + executeOnce());
    // Writes straight to the store and not through the saver, so no matching integrity record is
    // written with the 7.
    first.store->set(std::vector<platform::PrefEntry>{{"dungeonIntro", platform::PrefValue(7)}});
    // Sharing the first world's store makes this one a later start of the same installation.
    MechanismsWorld later(first.store);
    later.loadWithManagers(logObject() + "," + executeOnce());
    later.stepSeconds(1.1f);
    ASSERT_EQ(later.log().calls.size(), 1u);
    EXPECT_EQ(later.log().calls[0].label, "first");
}

TEST(TimeObjectActivator, SwitchesItsTargetAfterTheDelay) {
    struct Row {
        const char* action;
        bool startsActive;
    };
    // Each row starts the gate in the state opposite to the one its action sets, otherwise the
    // switch could not be seen.
    for (const Row& r : {Row{"ACTIVATE", false}, Row{"DEACTIVATE", true}}) {
        SCOPED_TRACE(r.action);
        MechanismsWorld m;
        m.loadBare(
            R"({"name": "Timer", "components": {"TimeObjectActivator": {"target": "@/Room/Gate", "delay": 1.5, "action": ")" +
            std::string(r.action) +
            R"("}}}, {"name": "Room", "children": [{"name": "Gate", "active": )" +
            (r.startsActive ? "true" : "false") + "}]}");
        // The delay of 1.5 s falls between the checks at 1.4 s and 1.6 s.
        m.stepSeconds(1.4f);
        auto isActive = [&] {
            return m.object("Room").transform().find("Gate")->gameObject().activeSelf();
        };
        EXPECT_EQ(isActive(), r.startsActive);
        m.stepSeconds(0.2f);
        EXPECT_EQ(isActive(), !r.startsActive);
    }
}

// The start's tick is due at 2 s and the reset's at 3 s. The checks fall at 1.9 s with none, 2.1 s
// with one and 3.1 s with two. The last one, at 6.1 s, still finds two, which shows that the timer
// does not repeat by itself.
TEST(TimedEventExecutor, FiresAfterItsTimeAndAgainAfterEachResetWithoutCancelling) {
    MechanismsWorld m;
    m.loadBare(
        logObject() +
        R"(, {"name": "Clock", "components": {"TimedEventExecutor": {"time": 2, "action": )" +
        mark("tick") + "}}}");
    auto& clock = m.component<TimedEventExecutor>("Clock");
    m.stepSeconds(1);
    clock.reset();  // due at 3 s, beside the start's at 2 s
    m.stepSeconds(0.9f);
    EXPECT_EQ(m.log().count("tick"), 0);
    m.stepSeconds(0.2f);
    EXPECT_EQ(m.log().count("tick"), 1);
    m.stepSeconds(1);
    EXPECT_EQ(m.log().count("tick"), 2);
    m.stepSeconds(3);
    EXPECT_EQ(m.log().count("tick"), 2);
}

TEST(ActionOnButton, ReadsItsButtonOnlyWhileFocusedOnTheChosenEdge) {
    struct Row {
        const char* state;
        bool onlyOnce;
        int firedAfterTwoPresses;
    };
    for (const Row& r : {Row{"Push", false, 2}, Row{"Release", false, 2}, Row{"Push", true, 1}}) {
        SCOPED_TRACE(r.state);
        MechanismsWorld m;
        m.loadBare(
            logObject() +
            R"(, {"name": "Plate", "components": {"ActionOnButton": {"buttonID": "Submit", "buttonState": ")" +
            r.state + R"(", "OnlyOnce": )" + (r.onlyOnce ? "true" : "false") +
            R"(, "OnButtonPressEvent": )" + mark("pressed") + "}}}");
        // Key down and key up go into separate frames, so each edge can be seen alone. The count
        // returned is taken between them, which tells a button that fires on the push from one
        // that fires on the release. Return has to be bound to Submit in the game's input
        // settings.
        auto press = [&] {
            m.input->queue({eng::InputEvent::Type::KeyDown, static_cast<int>(eng::Key::Return)});
            m.step();
            const int afterDown = m.log().count("pressed");
            m.input->queue({eng::InputEvent::Type::KeyUp, static_cast<int>(eng::Key::Return)});
            m.step();
            return afterDown;
        };
        // A full press without focus must leave the log empty, whichever edge is chosen.
        press();
        EXPECT_EQ(m.log().count("pressed"), 0) << "not focused";
        m.component<ActionOnButton>("Plate").SetFocus(true);
        // The first focused press gives 1 after key down for Push and 0 for Release, whose event
        // comes a frame later with key up.
        const int onDown = press();
        EXPECT_EQ(onDown, std::string(r.state) == "Push" ? 1 : 0);
        // The second focused press brings the total to 2, or leaves it at 1 when OnlyOnce is set.
        press();
        EXPECT_EQ(m.log().count("pressed"), r.firedAfterTwoPresses);
    }
}

}  // namespace
}  // namespace fm::test
