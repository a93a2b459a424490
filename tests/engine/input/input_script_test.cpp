// Scripted input: timed events reach Input through the same path as devices.
#include "engine/input/input_script.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Plays a JSON script of input events into a real Input inside a test world and checks what
// arrives on which frame; the other tests only parse scripts and compare the reported problems.
// The script is a source of the Input, which is a subsystem of the world, so each step of the
// world advances it. Resize and quit events do not show up as input state: they call hooks, which
// here record the sizes and count the quits. Parsing skips bad events and names each by source and
// index.
struct ScriptWorld {
    test::TestWorld tw;
    // Both pointers only observe: the world owns the Input, which owns the script, so they hold as
    // long as tw does.
    Input* input;
    InputScript* script;
    int quits = 0;
    std::vector<std::pair<int, int>> resizes;

    explicit ScriptWorld(const std::string& text) {
        InputMap map;
        // The one button these scripts need. The trigger counts as pressed past 0.5, so the
        // scripted value of 1 presses it.
        map.addButton("R2", {ButtonSource::Kind::PadAxis, int(PadAxis::RightTrigger), 0.5f});
        auto in = std::make_unique<Input>(std::move(map));
        // Taken before the moves below, which leave the unique_ptr empty.
        input = in.get();
        std::vector<std::string> problems;
        auto s = std::make_unique<InputScript>(InputScript::parse(text, "script.json", problems));
        EXPECT_TRUE(problems.empty()) << problems.front();
        // The hooks capture this, so a ScriptWorld has to stay at the address where it was built.
        s->setHooks({[this] { ++quits; }, [this](int w, int h) { resizes.emplace_back(w, h); }});
        script = s.get();
        input->addSource(std::move(s));
        tw.world().addSubsystem(std::move(in));
    }
};

TEST(InputScript, EventsArriveOnTheirFrameOrTime) {
    ScriptWorld w(R"({"events": [
        {"frame": 2, "key": "Space", "action": "down"},
        {"frame": 3, "key": "Space", "action": "up"},
        {"time": 0.1, "pointer": -1, "action": "down", "x": 100, "y": 40},
        {"time": 0.1, "axis": "RightTrigger", "value": 1, "pad": 2},
        {"frame": 7, "resize": [640, 360]},
        {"frame": 8, "action": "quit"}
    ]})");
    struct Expect {
        bool spaceDown, spaceUp, pointerDown, r2Down;
    } frames[] = {
        {false, false, false, false},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, false, false},
        {false, false, false, false},
        {false, false, true, true},  // frame 6: unscaled time reaches 0.1 s at 0.02 s a frame
    };
    // The first step is frame 1, so an event marked frame 2 shows up in the second row.
    int n = 1;
    for (const Expect& e : frames) {
        w.tw.step();
        EXPECT_EQ(w.input->keyDown(Key::Space), e.spaceDown) << "frame " << n;
        EXPECT_EQ(w.input->keyUp(Key::Space), e.spaceUp) << "frame " << n;
        const Pointer* mouse = w.input->pointer(kMousePointer);
        // No mouse pointer need exist before its first event, so null reads as not pressed.
        EXPECT_EQ(mouse && mouse->pressedThisFrame, e.pointerDown) << "frame " << n;
        EXPECT_EQ(w.input->buttonDown("R2"), e.r2Down) << "frame " << n;
        ++n;
    }
    EXPECT_EQ(w.input->mousePosition(), Vec2(100, 40));
    // Six steps have run, and the resize waits for the seventh.
    EXPECT_TRUE(w.resizes.empty());
    w.tw.step();
    EXPECT_EQ(w.resizes, (std::vector<std::pair<int, int>>{{640, 360}}));
    // The quit belongs to frame 8 and must not come early along with the resize.
    EXPECT_EQ(w.quits, 0);
    w.tw.step();
    EXPECT_EQ(w.quits, 1);
    EXPECT_TRUE(w.script->finished());
}

TEST(InputScript, BadEventsAreNamedBySourceAndIndexAndSkipped) {
    std::vector<std::string> problems;
    InputScript s = InputScript::parse(R"({"events": [
        {"key": "Space", "action": "down"},
        {"frame": 1, "key": "Spacebar", "action": "down"},
        {"frame": 1, "key": "Space", "action": "press"},
        {"frame": 1, "pointer": 0, "action": "down"},
        {"frame": 1, "resize": [0, 10]},
        {"frame": 1, "dance": true},
        {"frame": 1, "button": "A", "action": "down"}
    ]})",
                                       "s.json", problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "s.json: events[0]: expected \"frame\" (an integer) or \"time\" (seconds)",
                  "s.json: events[1]: key: unknown key name",
                  "s.json: events[2]: action: expected \"down\" or \"up\"",
                  "s.json: events[3]: x, y: expected the pointer's pixel position",
                  "s.json: events[4].resize[0]: expected a size above 0, got 0",
                  "s.json: events[5]: expected a key, button, axis, pointer, resize, connect, "
                  "disconnect or quit",
              }));
    // Of the seven events only the last, a button press without faults, is kept. Indexes count
    // places in the list, so skipped events do not shift the numbers of those after them.
    EXPECT_EQ(s.size(), 1u);
    problems.clear();
    InputScript::parse("[]", "t.json", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"t.json: expected {\"events\": [...]}"}));
}

// Members of the wrong kind once threw out of the reader and ended the program.
TEST(InputScript, MembersOfTheWrongKindAreProblemsNotCrashes) {
    // Large numbers here would wrap into valid ones if cut to 32 bits: pointer 4294967296 would
    // become 0, and a width of 4294967297 would become 1. The frame 18446744073709551615 is 2^64 -
    // 1, too large for a signed integer.
    struct Row {
        const char* event;
        const char* problem;
    } rows[] = {
        {R"({"frame": 1, "key": "A", "action": 5})", "events[0].action: expected a string, got 5"},
        {R"({"frame": 1, "key": "A", "action": "down", "pad": "x"})",
         "events[0].pad: expected an integer, got \"x\""},
        {R"({"frame": 1, "action": "connect", "name": [1]})",
         "events[0].name: expected a string, got [1]"},
        {R"({"frame": "1", "action": "quit"})", "events[0].frame: expected an integer, got \"1\""},
        {R"({"time": [0], "action": "quit"})", "events[0].time: expected a number, got [0]"},
        {R"({"frame": 1.5, "action": "quit"})", "events[0].frame: expected an integer, got 1.5"},
        {R"({"frame": 18446744073709551615, "action": "quit"})", "events[0].frame: integer"},
        {R"({"frame": -3, "action": "quit"})", "events[0].frame: expected a frame of 0 or more"},
        {R"({"frame": 1, "axis": "LeftX", "value": 1e39})", "events[0].value: number 1e+39"},
        {R"({"frame": 1, "pointer": 4294967296, "action": "down", "x": 0, "y": 0})",
         "events[0].pointer: integer 4294967296 is out of range"},
        {R"({"frame": 1, "pointer": -1, "action": "down", "x": "0", "y": 0})",
         "events[0].x: expected a number"},
        {R"({"frame": 1, "resize": [4294967297, 10]})", "events[0].resize[0]: integer"},
        {R"({"frame": 1, "key": 5, "action": "down"})", "events[0].key: expected a string"},
        {R"(7)", "events[0]: expected an object, got 7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.event);
        std::vector<std::string> problems;
        // Each row is a bare event, wrapped here into a script with that single event, so its
        // index is 0.
        InputScript s =
            InputScript::parse(std::string(R"({"events": [)") + r.event + "]}", "s.json", problems);
        EXPECT_EQ(s.size(), 0u);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(std::string("s.json: ") + r.problem), std::string::npos)
            << problems[0];
    }
}

TEST(InputScript, AWholeTextThatIsNotAScriptIsOneProblem) {
    // 1e999 does not fit a double, so the JSON reader refuses the whole text and no single event
    // can be named. A lone "{" is cut off in the middle.
    for (const char* text : {"[]", "5", R"({"events": 5})", R"({"events": [1e999]})", "{"}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        EXPECT_EQ(InputScript::parse(text, "t.json", problems).size(), 0u);
        ASSERT_EQ(problems.size(), 1u);
        // Only the source name is checked, at the very start of the message; the rest differs from
        // text to text.
        EXPECT_EQ(problems[0].rfind("t.json: ", 0), 0u) << problems[0];
    }
}

}  // namespace
}  // namespace eng
