// The player's bindings: saved text round trips, conflicts are refused, bad saved entries keep
// their defaults, and Input reads actions through the current bindings.
#include "engine/input/key_bindings.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The first three tests start from KeyBindings::defaults(), change or load bindings, and read the
// result back through find() and save(). bindKey and bindPad answer with an empty string on
// success, or with the name of the action that already holds the control. load puts its messages
// in a list and applies the entries it accepts over the bindings it is called on. The last test
// drives a whole Input: events are queued, pollInput makes them the current frame, and the action
// queries answer for that frame.
TEST(KeyBindings, SavedTextRoundTripsARebinding) {
    KeyBindings b = KeyBindings::defaults();
    EXPECT_EQ(b.bindKey("Shoot", Key('k')), "");
    EXPECT_EQ(b.bindPad("Shoot", PadButton::X), "");
    KeyBindings read = KeyBindings::defaults();
    std::vector<std::string> problems;
    read.load(b.save(), problems);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(read.find("Shoot")->key, Key('k'));
    EXPECT_EQ(read.find("Shoot")->pad, PadButton::X);
    EXPECT_EQ(read.save(), b.save());
}

TEST(KeyBindings, AControlHeldByAnotherActionIsRefused) {
    KeyBindings b = KeyBindings::defaults();
    EXPECT_EQ(b.bindKey("Shoot", Key('r')), "RaiseBow");
    EXPECT_EQ(b.bindPad("Shoot", PadButton::B), "Back");
    // A refused bind changes nothing: Shoot still has the key and the button it began with.
    EXPECT_EQ(b.find("Shoot")->key, Key::Space);
    EXPECT_EQ(b.find("Shoot")->pad, PadButton::RightShoulder);
    EXPECT_EQ(b.bindKey("Shoot", Key::Space), "") << "an action's own key is not a conflict";
}

TEST(KeyBindings, BadSavedEntriesAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (Case c :
         {Case{"Shoot=Banana/X", "unknown key"}, Case{"Shoot=K/Nope", "unknown pad button"},
          Case{"Fly=K/X", "unknown action"}, Case{"Shoot", "expected action=key/button"},
          Case{"Shoot=R/X", "already used"}}) {
        KeyBindings b = KeyBindings::defaults();
        std::vector<std::string> problems;
        b.load(std::string(c.text) + ";AimUp=W/DpadUp", problems);
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // An entry is taken whole or not at all: in "Shoot=K/Nope" the key K is good, but the bad
        // button keeps Shoot on Space.
        EXPECT_EQ(b.find("Shoot")->key, Key::Space) << c.text;
        EXPECT_EQ(b.find("AimUp")->key, Key('w')) << "the good entry after it still applies";
    }
}

TEST(KeyBindings, InputReadsActionsThroughTheCurrentBindings) {
    Input input;
    input.bindings().bindKey("Shoot", Key('k'));
    input.queue({InputEvent::Type::KeyDown, int(Key('k'))});
    input.pollInput();
    EXPECT_TRUE(input.actionDown("Shoot"));
    EXPECT_TRUE(input.action("Shoot"));
    input.queue({InputEvent::Type::KeyDown, int(Key::Space)});
    input.pollInput();
    // K is still held from the first poll, but actionDown is true only in the frame of the press,
    // so a true here could only come from Space.
    EXPECT_FALSE(input.actionDown("Shoot")) << "the old key no longer shoots";
    input.queue({InputEvent::Type::PadAdded, 0, 1});
    input.queue({InputEvent::Type::PadButtonDown, int(PadButton::B), 1});
    input.pollInput();
    EXPECT_TRUE(input.backDown());
}

}  // namespace
}  // namespace eng
