// The event button: available look, countdown look and text, and following the event.
#include "economy/DailyConnection.h"
#include "economy_world.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// One object carries the button, image, text and animator, and the connection's fields point back
// at it through "@/GiftButton", so the components fetched below are the very ones the connection
// changes.
TEST(DailyConnection, ShowsAvailabilityThenCountsDownAfterTheEventIsTriggered) {
    EconomyWorld ew;
    ew.load(R"({"QuestAndEventsManager": {"m_events": [
                 {"name": "Gift", "type": "ONCE_A_DAY", "_startAvailable": true}]}})",
            R"({"name": "GiftButton", "components": {
                 "Button": {}, "Image": {}, "MoveAnimator": {}, "Text": {},
                 "DailyConnection": {"button": "@/GiftButton", "image": "@/GiftButton",
                                     "timeLeftText": "@/GiftButton", "buttonAnim": "@/GiftButton",
                                     "eventName": "Gift"}}})");
    eng::GameObject& go = *ew.cw.tw.find("GiftButton");
    auto& button = *go.getComponent<eng::Button>();
    auto& image = *go.getComponent<eng::Image>();
    auto& text = *go.getComponent<eng::Text>();
    auto& anim = *go.getComponent<eng::MoveAnimator>();
    ew.cw.tw.step(6);  // the first refresh comes 0.1 s after start
    EXPECT_EQ(text.getText(), "Available!");
    EXPECT_TRUE(button.isInteractable());
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_TRUE(anim.enabled());

    // No frame runs before the checks, so the new look must arrive within the TriggerEvent call,
    // not with the next periodic refresh. 23:59:59 less 10:00:00 gives 13:59:59.
    ew.events().TriggerEvent("Gift");  // at 10:00:00: the next gift at 23:59:59
    EXPECT_EQ(text.getText(), "13:59:59");
    EXPECT_FALSE(button.isInteractable());
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_FALSE(anim.enabled());

    // Wall clock and game time move separately: advance changes the time the text is worked out
    // from, and the one-second frame lets the refresh run. At 11:00:00 there are 12:59:59 left.
    ew.cw.clock->advance(std::chrono::hours(1));
    ew.cw.tw.step(1, 1.0f);  // refreshed every second
    EXPECT_EQ(text.getText(), "12:59:59");

    // 10:00 plus 1 and 14 hours is 01:00 on the following day.
    ew.cw.clock->advance(std::chrono::hours(14));  // the next day: available again
    ew.cw.tw.step(1, 1.0f);
    EXPECT_EQ(text.getText(), "Available!");
    EXPECT_TRUE(button.isInteractable());
}

}  // namespace
}  // namespace fm::test
