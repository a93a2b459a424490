// Input: per-frame key, pointer and gamepad state, named controls and the input settings.
#include "engine/input/input.h"

#include "base/log.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using Type = InputEvent::Type;

/// A world whose only subsystem is an Input with the game's own input settings.
struct InputWorld {
    test::TestWorld tw;
    // Observes the Input that the world owns; valid while tw lives.
    Input* input;
    InputWorld() {
        std::vector<std::string> problems;
        // Button and axis names used below, such as "R2", "Submit" and "HorizontalPad", come from
        // this settings file, so changing a binding there can fail these tests.
        auto in = std::make_unique<Input>(
            InputMap::load(std::string(FM_TEST_DATA_DIR) + "/input.json", problems));
        EXPECT_TRUE(problems.empty()) << problems.front();
        input = in.get();
        tw.world().addSubsystem(std::move(in));
    }
    /// Queues the events, then runs one frame (whose input phase applies them).
    void frame(const std::vector<InputEvent>& events = {}) {
        // Queueing alone changes no state. All the events of one call land in the same frame, in
        // this order.
        for (const InputEvent& e : events)
            input->queue(e);
        tw.step();
    }
};

// These helpers fill InputEvent by position: type, code, device, then place. Fields left out keep
// their defaults.
InputEvent key(Type t, Key k) {
    return {t, int(k)};
}
InputEvent pad(Type t, PadButton b, int device = 0) {
    return {t, int(b), device};
}
InputEvent axis(PadAxis a, float v, int device = 0) {
    InputEvent e{Type::PadAxisMoved, int(a), device};
    // Set by name because value is not among the leading fields the braces fill.
    e.value = v;
    return e;
}
InputEvent pointer(Type t, int id, Vec2 at) {
    // A pointer event has no key code, so 0 fills that slot and the pointer's id travels in the
    // device slot.
    return {t, 0, id, at};
}

TEST(Input, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    InputWorld w;
    // Rows run in order in one world, so each depends on the state the row before it left behind.
    struct Frame {
        std::vector<InputEvent> events;
        bool down, held, up;
    } frames[] = {
        {{key(Type::KeyDown, Key::Escape)}, true, true, false},
        {{}, false, true, false},
        {{key(Type::KeyDown, Key::Escape)}, false, true, false},  // a repeat is not a new press
        {{key(Type::KeyUp, Key::Escape)}, false, false, true},
        {{}, false, false, false},
        {{key(Type::KeyDown, Key::Escape), key(Type::KeyUp, Key::Escape)},
         true,
         false,
         true},  // a tap within a frame
    };
    int n = 0;
    for (const Frame& f : frames) {
        for (const InputEvent& e : f.events)
            w.input->queue(e);
        w.frame();
        // In the last row press and release fall in one frame: both edges are reported although
        // the key is no longer held when the frame is read. A quick tap is therefore not lost.
        EXPECT_EQ(w.input->keyDown(Key::Escape), f.down) << "frame " << n;
        EXPECT_EQ(w.input->key(Key::Escape), f.held) << "frame " << n;
        EXPECT_EQ(w.input->keyUp(Key::Escape), f.up) << "frame " << n;
        EXPECT_EQ(w.input->backDown(), f.down) << "Escape is the back key";
        ++n;
    }
}

TEST(Input, R2IsTheRightTriggerPastHalfway) {
    InputWorld w;
    // The button follows a threshold of one half, and only crossing it makes an edge. Going 0.3 to
    // 0.7 is the press, 1.0 and 0.6 stay above it and change nothing, and 0.2 is the release. The
    // final 0.0 is already below, so no second release comes.
    struct Frame {
        float trigger;
        bool down, held, up;
    } frames[] = {{0.3f, false, false, false}, {0.7f, true, true, false},
                  {1.0f, false, true, false},  {0.6f, false, true, false},
                  {0.2f, false, false, true},  {0.0f, false, false, false}};
    for (const Frame& f : frames) {
        w.frame({axis(PadAxis::RightTrigger, f.trigger)});
        EXPECT_EQ(w.input->buttonDown("R2"), f.down) << f.trigger;
        EXPECT_EQ(w.input->button("R2"), f.held) << f.trigger;
        EXPECT_EQ(w.input->buttonUp("R2"), f.up) << f.trigger;
    }
}

// The d-pad and the arrow keys aim through the player's bindings alone (AimUp and the others),
// so a rebound one stops aiming: the pad axes carry the stick only.
TEST(Input, PadAxesComeFromTheStickAlone) {
    // The dead zone is cut off and the rest stretched back to the full range. With a zone of 0.15,
    // a stick at 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, while 0.1 lies inside and gives 0.
    // Vertical is flipped, so -1 from the device reads as 1.
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        float horizontal, vertical;
    } cases[] = {
        {"nothing", {}, 0, 0},
        {"stick pushed up (SDL reports -Y)", {axis(PadAxis::LeftY, -1)}, 0, 1},
        {"stick right", {axis(PadAxis::LeftX, 1)}, 1, 0},
        {"inside the dead zone", {axis(PadAxis::LeftX, 0.1f), axis(PadAxis::LeftY, -0.1f)}, 0, 0},
        {"half way past the dead zone", {axis(PadAxis::LeftX, 0.575f)}, 0.5f, 0},
        {"d-pad left and down",
         {pad(Type::PadButtonDown, PadButton::DpadLeft),
          pad(Type::PadButtonDown, PadButton::DpadDown)},
         0,
         0},
        {"arrow keys",
         {key(Type::KeyDown, Key::RightArrow), key(Type::KeyDown, Key::UpArrow)},
         0,
         0},
    };
    for (const Case& c : cases) {
        // A new world for each case, since a stick or key left held would carry over into the next
        // one.
        InputWorld w;
        w.frame(c.events);
        EXPECT_NEAR(w.input->axis("HorizontalPad"), c.horizontal, 1e-4f) << c.what;
        EXPECT_NEAR(w.input->axis("VerticalPad"), c.vertical, 1e-4f) << c.what;
    }
}

TEST(Input, UnknownNamesReadAsIdleAndAreReportedOnce) {
    InputWorld w;
    // Has to exist before the lookups, as they are what causes the warnings.
    log::Capture capture;
    w.frame();
    EXPECT_FALSE(w.input->buttonDown("Jump"));
    EXPECT_FALSE(w.input->button("Jump"));
    EXPECT_EQ(w.input->axis("Throttle"), 0);
    // Three lookups but two warnings: "Jump" is asked for twice and reported once, "Throttle"
    // once.
    EXPECT_EQ(capture.count(log::Level::Warning), 2);
    EXPECT_TRUE(capture.contains("Jump"));
}

TEST(Input, GamepadsComeAndGoByName) {
    InputWorld w;
    // 7 and 9 are device ids, not places in the list; later events must carry the same id to reach
    // the pad.
    InputEvent first{Type::PadAdded, 0, 7};
    first.name = "Left Pad";
    InputEvent second{Type::PadAdded, 0, 9};
    second.name = "Right Pad";
    w.frame({first, second});
    EXPECT_EQ(w.input->gamepadNames(), (std::vector<std::string>{"Left Pad", "Right Pad"}));
    w.frame({pad(Type::PadButtonDown, PadButton::A, 9)});
    // A named button answers for a pad without being told which one, while padButton asks one
    // device by its id.
    EXPECT_TRUE(w.input->buttonDown("Submit"));
    EXPECT_TRUE(w.input->padButton(9, PadButton::A));
    // A was pressed and no release was sent, so removing the pad has to let go of it.
    w.frame({{Type::PadRemoved, 0, 9}});
    EXPECT_EQ(w.input->gamepadNames(), (std::vector<std::string>{"Left Pad"}));
    EXPECT_FALSE(w.input->button("Submit")) << "a removed pad holds nothing down";
}

TEST(Input, PointersTrackPressMoveAndReleaseThenTouchesGo) {
    InputWorld w;
    w.frame({pointer(Type::PointerDown, 0, {10, 20}),
             pointer(Type::PointerMove, kMousePointer, {5, 5})});
    // A finger and the mouse are tracked side by side, each under its own id.
    ASSERT_EQ(w.input->pointers().size(), 2u);
    const Pointer* touch = w.input->pointer(0);
    ASSERT_TRUE(touch);
    EXPECT_TRUE(touch->pressed && touch->pressedThisFrame);
    EXPECT_FALSE(w.input->pointer(kMousePointer)->pressed) << "the mouse hovers";
    w.frame({pointer(Type::PointerMove, 0, {30, 25})});
    // Looked up again after each frame, because the list changes as pointers come and go and an
    // old pointer might no longer be valid.
    touch = w.input->pointer(0);
    EXPECT_FALSE(touch->pressedThisFrame);
    // Movement since the last frame: (30 - 10, 25 - 20) = (20, 5).
    EXPECT_EQ(touch->delta, Vec2(20, 5));
    w.frame({pointer(Type::PointerUp, 0, {30, 25})});
    // A lifted finger stays in the list for this one frame, so that its release can still be read.
    EXPECT_TRUE(w.input->pointer(0)->releasedThisFrame);
    w.frame();
    EXPECT_EQ(w.input->pointer(0), nullptr) << "a lifted finger is gone the next frame";
    EXPECT_EQ(w.input->mousePosition(), Vec2(5, 5)) << "the mouse stays";
}

TEST(InputMap, ReportsEachBadEntryAndKeepsTheRest) {
    std::vector<std::string> problems;
    InputMap map = InputMap::parse(R"({
        "buttons": {"Fire": [{"key": "Space"}, {"key": "Spacebar"}, {"pad": "A"}], "Odd": {"key": "A"}},
        "axes": {"Turn": [{"axis": "LeftX"}, {"negativeButton": "DpadLeft", "positiveButton": "Right"}]}
    })",
                                   "input.json", problems);
    // The whole list is compared, so the order counts too: buttons before axes, and controls in
    // the order they are written. An index is the place in the written list, counting the bad
    // ones.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "input.json: buttons.Fire[1]: unknown key \"Spacebar\"",
                            "input.json: buttons.Fire[2]: expected \"key\", \"button\" or \"axis\"",
                            "input.json: buttons.Odd: expected a list of controls",
                            "input.json: axes.Turn[1]: unknown positiveButton \"Right\"",
                        }));
    ASSERT_TRUE(map.button("Fire"));
    // Only the Space control is left of three; a bad control does not take its button with it.
    EXPECT_EQ(map.button("Fire")->size(), 1u);
    EXPECT_EQ(map.axis("Turn")->size(), 1u);
    problems.clear();
    InputMap::parse("not json", "broken.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    // Only the start is compared, leaving the parser's own description of the fault free to vary.
    EXPECT_EQ(problems[0].rfind("broken.json: not valid JSON", 0), 0u) << problems[0];
}

// Members of the wrong kind once threw out of the reader and ended the program.
TEST(InputMap, MembersOfTheWrongKindAreProblemsAndTheEntryIsSkipped) {
    struct Row {
        const char* text;
        const char* problem;
    } rows[] = {
        {R"({"buttons": {"F": [{"axis": "LeftX", "threshold": "x"}]}})",
         "buttons.F[0].threshold: expected a number, got \"x\""},
        {R"({"buttons": {"F": [{"axis": "LeftX", "threshold": 1e39}]}})",
         "buttons.F[0].threshold: number 1e+39 is too large"},
        {R"({"axes": {"T": [{"axis": "LeftX", "invert": 1}]}})",
         "axes.T[0].invert: expected true or false, got 1"},
        {R"({"axes": {"T": [{"axis": "LeftX", "deadZone": [0.2]}]}})",
         "axes.T[0].deadZone: expected a number, got [0.2]"},
        {R"({"axes": {"T": [{"negativeKey": 3, "positiveKey": "D"}]}})",
         "axes.T[0].negativeKey: expected a string, got 3"},
        {R"({"buttons": {"F": [5]}})", "buttons.F[0]: expected an object, got 5"},
        {R"({"buttons": [1]})", "buttons: expected an object of names"},
        {R"([1])", "expected an object, got [1]"},
        {R"({"axes": {"T": [{"axis": "LeftX", "deadZone": 1e999}]}})", "not valid JSON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        std::vector<std::string> problems;
        InputMap map = InputMap::parse(r.text, "input.json", problems);
        // Each row's only control is bad, so neither name may be found: the lookup gives null, not
        // an empty list.
        EXPECT_FALSE(map.button("F") || map.axis("T"));
        ASSERT_EQ(problems.size(), 1u);
        // 1e39 is valid JSON but past a float's range, so it is blamed on its member. 1e999 is
        // past a double's, so the text as a whole is refused and no member is named.
        EXPECT_NE(problems[0].find(std::string("input.json: ") + r.problem), std::string::npos)
            << problems[0];
    }
}

TEST(Keys, NamesRoundTrip) {
    for (const char* name :
         {"Escape", "Space", "Return", "A", "Z", "0", "UpArrow", "F1", "F11", "LeftShift"}) {
        // Empty for a name that is not known, so it is checked before being read.
        auto k = keyFromName(name);
        ASSERT_TRUE(k) << name;
        // The name given back must match the spelling passed in, letter for letter.
        EXPECT_EQ(keyName(*k), name);
    }
    // 27 is the ASCII code of Escape, so the numeric values of keys matter and not just their
    // names.
    EXPECT_EQ(int(*keyFromName("Escape")), 27);
    // Letters are found in either case and lead to the same key.
    EXPECT_EQ(*keyFromName("a"), *keyFromName("A"));
    EXPECT_FALSE(keyFromName("F13"));
    EXPECT_FALSE(keyFromName("Hyper"));
}

}  // namespace
}  // namespace eng
