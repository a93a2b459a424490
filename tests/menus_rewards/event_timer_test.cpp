// The event countdown text and the events panel's open button.
#include "rewards_world.h"

#include "engine/uikit/button.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"
#include "menus/EventMenuController.h"
#include "menus/ShowEventTimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fm::test {
namespace {

using namespace std::chrono_literals;

// Each field has at least two digits, and hours start again after 24, so 25 hours show as 01. A
// negative span carries the minus sign in every field.
TEST(ShowEventTimer, ShowsHoursMinutesAndSecondsWithoutTheDays) {
    const struct {
        platform::Ticks span;
        const char* text;
    } rows[] = {
        {2h + 5min, "02:05:00"},
        {25h + 3min + 9s, "01:03:09"},  // the whole day is not shown
        {0s, "00:00:00"},
        {59min + 59s + 900ms, "00:59:59"},  // the fraction is cut, not rounded
        {-(1h + 2min + 3s), "-01:-02:-03"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ShowEventTimer::formatRemaining(r.span), r.text) << r.text;
}

// This event does not start available, so its 125 minutes, 2:05:00, begin to count at loading.
const std::string kTimedEvent = R"({"QuestAndEventsManager": {"m_events": [
    {"name": "Gift", "type": "TIME_EVENT", "delayMinute": 125}]}})";

const char* const kTimer = R"({"name": "Timer", "components": {"Text": {"text": "--"},
    "ShowEventTimer": {"text": "@/Timer:Text", "eventName": "Gift"}}})";

// Frames and the event clock move separately here: run() drives the once-a-second refresh, and
// only advance() shortens the waiting time. That is why the text is still exactly 02:05:00 after
// 1.1 seconds of frames.
TEST(ShowEventTimer, CountsDownOnceASecondFromOneSecondInAndStopsWhenTheEventChanges) {
    RewardsWorld rw;
    rw.load(kTimedEvent, kTimer);
    // A fresh event that does not start available waits its whole delay from now.
    const eng::Text& fresh = rw.u.get<eng::Text>("Timer");
    rw.u.run(0.9f);
    EXPECT_EQ(fresh.text, "--");
    rw.u.run(0.2f);
    EXPECT_EQ(fresh.text, "02:05:00");
    rw.u.cw.clock->advance(1h + 30s);
    // The 125 minutes less 1 hour and 30 seconds leave 1:04:30. It appears only at the refresh
    // after two seconds of frames, which the first half second, ending at 1.6, does not reach.
    rw.u.run(0.5f);
    EXPECT_EQ(fresh.text, "02:05:00");  // not before the next second
    rw.u.run(0.5f);
    EXPECT_EQ(fresh.text, "01:04:30");

    // The event has to be available for the trigger to spend it and so cause a change.
    rw.events().getEvent("Gift")->isAvailable = true;
    rw.events().TriggerEvent("Gift");  // the event's change stops the countdown
    // A countdown still running would show another time after these ten minutes and three
    // refreshes.
    rw.u.cw.clock->advance(10min);
    rw.u.run(3);
    EXPECT_EQ(fresh.text, "01:04:30");
}

// The controller is given only the button. The MoveAnimator sits on the button's object and is not
// named in the controller's fields.
const char* const kPanel = R"({"name": "Events", "components": {"RectTransform": {},
    "EventMenuController": {"panel": "./Panel", "openButton": "@/Open:Button",
        "countDown": "@/CountDown:Text"}},
    "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}}}]},
  {"name": "Open", "components": {"RectTransform": {}, "Image": {}, "Button": {},
      "MoveAnimator": {}}},
  {"name": "CountDown", "components": {"RectTransform": {}, "Text": {}}})";

TEST(EventMenu, ANewEventWakesTheOpenButtonAndValidatingPutsItToSleep) {
    RewardsWorld rw;
    rw.load("{}", kPanel);
    auto& panel = rw.u.get<EventMenuController>("Events");
    auto& button = rw.u.get<eng::Button>("Open");
    auto& mover = rw.u.get<eng::MoveAnimator>("Open");
    // The controller must have found the animator through its openButton; the checks below depend
    // on it being this one.
    ASSERT_EQ(panel.buttonMoveAnimator.get(), &mover);

    // Validating comes first, so that the button is asleep and the countdown is running when the
    // new event has to reverse both.
    panel.ValidateQuest();
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(mover.enabled());
    EXPECT_TRUE(panel.isInvoking("CountDown"));

    panel.NewQuestAvailable();
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(mover.enabled());
    EXPECT_FALSE(panel.isInvoking("CountDown"));
    EXPECT_EQ(rw.u.get<eng::Text>("CountDown").text, "New event !");
}

}  // namespace
}  // namespace fm::test
