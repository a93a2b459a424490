// The small utilities: the stopwatch and its label, the log label, debug-only objects, quitting,
// the version label.
#include "base/log.h"
#include "core/DisplayTimer.h"
#include "core/ExitGame.h"
#include "core/LoggerManager.h"
#include "core/TimerManager.h"
#include "core_world.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace std::chrono_literals;

// Checks helper components mostly by the text they leave on a label or by what remains in the
// world after a step. Each test builds its own world and passes settings as JSON, to the managers
// or to the component under test.
TEST(Stopwatch, ShowsTheSecondsAndMillisecondsComponents) {
    struct Case {
        platform::Ticks span;
        const char* text;
    };
    // Seconds are the component within the minute: 61500 ms is 1 min 1.5 s and shows as "1s
    // 500ms", the minute left out. Parts of a millisecond are dropped, so 9'999 ticks show as 0
    // ms.
    for (Case c : {Case{3250ms, "3s 250ms"}, Case{61500ms, "1s 500ms"}, Case{0ms, "0s 0ms"},
                   Case{platform::Ticks(9'999), "0s 0ms"}, Case{59999ms, "59s 999ms"}})
        EXPECT_EQ(TimerManager::formatElapsed(c.span), c.text);
}

TEST(Stopwatch, TheLoadingTimeLabelShowsAndLogsOnlyWhenAsked) {
    for (bool show : {true, false}) {
        CoreWorld cw;
        cw.loadWithManagers(show ? R"({"TimerManager": {"_showLog": true}})" : "{}");
        cw.refs().timerManager->StartTimer();
        // The clock moves only by hand, so the time between the start and the scene load is
        // exactly 3250 ms.
        cw.clock->advance(3250ms);
        eng::log::Capture logs;
        cw.tw.loadScene("Level_1", R"({"objects": [{"name": "Timer", "components": {
            "Text": {"text": "placeholder"}, "DisplayTimer": {}}}]})");
        cw.tw.step();
        // When not asked to show the time, the component clears the placeholder instead of leaving
        // it.
        EXPECT_EQ(cw.tw.find("Timer")->getComponent<eng::Text>()->text, show ? "3s 250ms" : "");
        EXPECT_EQ(logs.contains("[Timer]Loading time: 3s 250ms"), show);
    }
}

TEST(Utilities, DisplayTimerDoesNothingWithoutARegistry) {
    CoreWorld cw;
    // No managers are loaded here, and the label keeps its text, unlike the case above where it is
    // emptied.
    cw.tw.loadScene("Lone", R"({"objects": [{"name": "Timer", "components": {
        "Text": {"text": "as typed"}, "DisplayTimer": {}}}]})");
    cw.tw.step();
    EXPECT_EQ(cw.tw.find("Timer")->getComponent<eng::Text>()->text, "as typed");
}

TEST(Utilities, TheLogLabelTogglesBetweenInAndOut) {
    CoreWorld cw;
    cw.loadWithManagers();
    auto& label = cw.world().createObject("Label").addComponent<eng::Text>();
    LoggerManager& logger = *cw.refs().loggerManager;
    logger.setTextDisplay(&label);
    logger.ToogleLog();
    EXPECT_TRUE(logger.isLogged);
    // The label offers the next action, so it reads "Log Out" while isLogged is true.
    EXPECT_EQ(label.text, "Log Out");
    logger.ToogleLog();
    EXPECT_FALSE(logger.isLogged);
    EXPECT_EQ(label.text, "Log In");
}

TEST(Utilities, DebugOnlyObjectsGoUnlessTheGameIsInDebugMode) {
    for (bool debug : {true, false}) {
        CoreWorld cw;
        cw.loadWithManagers(
            std::string(R"({"GameManager": {"debugMode": )") + (debug ? "true" : "false") + "}}",
            R"({"name": "Cheats", "components": {"DestroyIfNoDebugMode": {}}})");
        cw.tw.step();
        // A destroyed object is no longer found by name, so find gives null when debugMode is
        // false.
        EXPECT_EQ(cw.tw.find("Cheats") != nullptr, debug);
    }
}

TEST(Utilities, QuitPanelAnswers) {
    CoreWorld cw;
    cw.loadWithManagers("{}", R"({"name": "Quit", "components": {"ExitGame": {
        "confirmationPanel": "@/Quit/Panel"}}, "children": [{"name": "Panel"}]})");
    ExitGame& exit = *cw.tw.find("Quit")->getComponent<ExitGame>();
    // Cancelling hides the panel and requests nothing. Confirming only raises a request on the
    // world, so the test can go on and read it.
    exit.Cancel();
    EXPECT_FALSE(exit.confirmationPanel->activeSelf());
    EXPECT_FALSE(cw.world().quitRequested());
    exit.Confirmation();
    EXPECT_TRUE(cw.world().quitRequested());
}

TEST(Utilities, TheVersionLabel) {
    CoreWorld cw;
    // The reference names the object by path and, after the colon, the component on it.
    cw.tw.loadScene("Menu", R"({"objects": [{"name": "V", "components": {"Text": {},
        "GameVersion": {"_text": "@/V:Text"}}}]})");
    cw.tw.step();
    EXPECT_EQ(cw.tw.find("V")->getComponent<eng::Text>()->text, "Version 0.1.0");
}

}  // namespace
}  // namespace fm::test
