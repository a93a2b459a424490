// The controller format's checks: each mistake a designer can make is named with its place.
#include "engine/animation/animation_types.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// A valid controller that each case damages in one place. It has a float, a trigger and an int
// parameter so that conditions can mismatch each kind, and a state "Run" without a clip, which is
// allowed.
const char* kBase = R"({
  "parameters": {"Speed": "float", "Jump": "trigger", "Lives": "int"},
  "bones": ["Body"],
  "clips": {"Idle": {"tracks": {"Body": {"rotation": [[0, 0, 0, 0]]}}}},
  "layers": [{"states": {"Idle": {"clip": "Idle"}, "Run": {}},
              "transitions": [{"from": "Idle", "to": "Run", "conditions": ["Speed > 1"]}]}]})";

// Applies a patch to the base document and returns what the parser complains about; the controller
// it builds is dropped.
std::vector<std::string> problemsWith(const char* patch) {
    Json doc = Json::parse(kBase);
    // A JSON merge patch joins objects key by key but replaces lists whole. {"clips": {"Idle":
    // {"loop": 5}}} keeps Idle's tracks, while a patch to "layers" must spell out its layer in
    // full.
    doc.merge_patch(Json::parse(patch));
    std::vector<std::string> problems;
    parseAnimatorController(doc, "anim/Test.json", problems);
    return problems;
}

TEST(ControllerReader, TheBaseDocumentIsClean) {
    // The other cases rest on this: a problem in the base itself would be added to theirs and
    // break their count of one.
    EXPECT_EQ(problemsWith("{}"), std::vector<std::string>{});
}

TEST(ControllerReader, EachMistakeIsNamedWithWhereItIs) {
    // Because the patch replaces the "layers" list, this repeats the base's states around the
    // given transition. Idle and Run stay valid, leaving the transition as the one thing at fault.
    auto transitions = [](const std::string& list) {
        return R"({"layers": [{"states": {"Idle": {"clip": "Idle"}, "Run": {}}, "transitions": [)" +
               list + "]}]}";
    };
    struct Case {
        std::string patch;
        // A fragment of the message, usually the path to the value and then the reason. The large
        // numbers are chosen to fit JSON but not the field: 1e39 is a valid double above the
        // largest float, about 3.4e38, and 4294967296 is 2^32, which would wrap to 0 in 32 bits.
        const char* expected;
    } cases[] = {
        {R"({"clips": {"Idle": {"tracks": {"Body/Hed": {"rotation": [[0, 0, 0, 0]]}}}}})",
         "clips.Idle.tracks.Body/Hed: unknown bone \"Body/Hed\""},
        {transitions(R"({"from": "Idle", "to": "Run", "conditions": ["Sped > 1"]})"),
         "layers[0].transitions[0].conditions[0]: unknown parameter \"Sped\""},
        {transitions(R"({"from": "Idle", "to": "Walk", "conditions": ["Jump"]})"),
         "layers[0].transitions[0].to: unknown state \"Walk\""},
        {transitions(R"({"from": "Idle", "to": "Run", "conditions": ["Jump > 1"]})"),
         "does not fit the parameter's type"},
        {transitions(R"({"from": "Idle", "to": "Run", "conditions": ["Lives == two"]})"),
         "expected a number after the comparison"},
        {transitions(R"({"from": "Idle", "to": "Run"})"), "would fire every frame"},
        {transitions(R"({"from": "*", "to": "Run", "exitTime": 1})"),
         "a transition from any state needs conditions"},
        {transitions(R"({"from": "Idle", "to": "Run", "exittime": 1, "conditions": ["Jump"]})"),
         "layers[0].transitions[0]: unknown key \"exittime\""},
        {R"({"clips": {"Idle": {"tracks": {"Body": {"rotation": [[0, 0, 0]]}}}}})",
         "clips.Idle.tracks.Body.rotation[0]: expected [time, x, y, z]"},
        {R"({"clips": {"Idle": {"tracks": {"Body": {"position": [[0.5, 0, 0, 0], [0.2, 0, 1, 0]]}}}}})",
         "position[1]: key times must start at 0 or later and increase"},
        {R"({"layers": [{"states": {"Idle": {"clip": "Idel"}}}]})",
         "layers[0].states.Idle.clip: unknown clip \"Idel\""},
        {R"({"parameters": {"Dead": "boolean"}})", "parameters.Dead: expected \"bool\""},
        // Members of the wrong kind were once passed over in silence, and numbers past a
        // float's or an int's range read as infinities or wrapped.
        {R"({"clips": {"Idle": {"loop": 5}}})", "clips.Idle.loop: expected true or false, got 5"},
        {transitions(R"({"from": "Idle", "to": "Run", "conditions": ["Jump"], "toSelf": "x"})"),
         "layers[0].transitions[0].toSelf: expected true or false, got \"x\""},
        {R"({"layers": [{"name": 5, "states": {"Idle": {}}}]})",
         "layers[0].name: expected a string, got 5"},
        {R"({"clips": {"Idle": {"tracks": {"Body": {"rotation": [[0, 1e39, 0, 0]]}}}}})",
         "clips.Idle.tracks.Body.rotation[0][1]: number 1e+39 is too large"},
        {R"({"clips": {"Idle": {"length": 1e39}}})", "clips.Idle.length: number 1e+39 is too"},
        {R"({"clips": {"Idle": {"events": [{"time": 0, "method": "Step", "argument": 4294967296}]}}})",
         "clips.Idle.events[0].argument: integer 4294967296 is out of range"},
        {R"({"clips": {"Idle": {"events": [{"time": 0, "method": "Step", "argument": -1e39}]}}})",
         "clips.Idle.events[0].argument: number -1e+39 is too large"},
        {R"({"clips": {"Idle": {"events": [{"time": "0", "method": "Step"}]}}})",
         "clips.Idle.events[0].time: expected a number, got \"0\""},
        {R"({"layers": [{"states": {"Idle": {"speed": 1e39}}}]})",
         "layers[0].states.Idle.speed: number 1e+39 is too large"},
        {R"({"parameters": {"Speed": {"type": "float", "default": 1e39}}})",
         "parameters.Speed.default: number 1e+39 is too large"},
        {R"({"bones": ["Body", 3]})", "bones[1]: expected a bone path"},
    };
    for (const Case& c : cases) {
        auto problems = problemsWith(c.patch.c_str());
        // Exactly one: a mistake must not set off follow-up complaints, such as a bad key time
        // also being reported as a bad track. The ASSERT also guards problems[0] below.
        ASSERT_EQ(problems.size(), 1u) << c.patch << "\n" << ::testing::PrintToString(problems);
        // rfind with position 0 can match only at the start, so this checks that the message opens
        // with the file name.
        EXPECT_EQ(problems[0].rfind("anim/Test.json: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST(ControllerReader, TheTextEntryPointNeverThrows) {
    struct Row {
        // The whole file as text, so failures of the JSON parser are covered too. 1e999 is
        // well-formed but overflows a double, which nlohmann reports by throwing; the reader must
        // turn that into an ordinary problem.
        const char* text;
        const char* problem;
    } rows[] = {
        {R"({"layers": [{"weight": 1e999}]})", "anim/T.json: not valid JSON"},
        {"[1]", "anim/T.json: expected a controller object"},
        {R"({"layers": 5})", "anim/T.json: layers: expected a list of at least one layer"},
    };
    for (const Row& r : rows) {
        // Adds the row's text to any failure message in this pass of the loop.
        SCOPED_TRACE(r.text);
        // A new context for each row, so errors do not carry over and the count of one holds.
        ReadContext ctx("anim/T.json");
        parseAnimatorControllerText(r.text, ctx);
        ASSERT_EQ(ctx.errors().size(), 1u) << ::testing::PrintToString(ctx.errors());
        // Matched from the start, which fixes the file name and the beginning of the message while
        // leaving the parser's own details free.
        EXPECT_EQ(ctx.errors()[0].rfind(r.problem, 0), 0u) << ctx.errors()[0];
    }
    ReadContext ctx("anim/T.json");
    // The same entry point with good text: a controller comes back and the context stays free of
    // errors.
    auto c = parseAnimatorControllerText(kBase, ctx);
    ASSERT_TRUE(c);
    EXPECT_TRUE(ctx.ok());
    EXPECT_EQ(c->layers.at(0).transitions.size(), 1u);
}

TEST(ControllerReader, BadTransitionsAreLeftOutAndTheRestIsKept) {
    Json doc = Json::parse(kBase);
    // A braced list of string-keyed pairs becomes a JSON object, here appended as transition 1. It
    // has an unknown target and no condition, yet counts as one problem.
    doc["layers"][0]["transitions"].push_back({{"from", "Idle"}, {"to", "Nowhere"}});
    std::vector<std::string> problems;
    auto c = parseAnimatorController(doc, "anim/Test.json", problems);
    // A problem in one transition does not cost the whole controller: the caller gets both the
    // result and the complaint.
    ASSERT_TRUE(c);
    EXPECT_EQ(problems.size(), 1u);
    ASSERT_EQ(c->layers[0].transitions.size(), 1u);
    // State names are resolved to indexes. "Run" is the second state in its layer, so the
    // surviving transition points to 1.
    EXPECT_EQ(c->layers[0].transitions[0].to, 1);
}

TEST(ControllerReader, DataCheckReportsBrokenControllersAndMissingOnes) {
    TypeRegistry types;
    // The scene in the "broken" folder has an Animator component, so the check needs that type
    // registered to look at its fields.
    registerAnimationTypes(types);
    struct Case {
        const char* dir;
        // One fragment for each expected problem, in the order they are reported. An empty list
        // means the folder must pass without any.
        std::vector<std::string> fragments;
    } cases[] = {
        {"good", {}},
        {"broken",
         {"Broken.json: layers[0].transitions[0].conditions[0]: unknown parameter \"Sped\"",
          "Uses.scene.json: objects[0].components.Animator.controller: no animator controller"}},
    };
    for (const Case& c : cases) {
        DataCheck check(std::string(FM_TEST_FIXTURES_DIR "/animation/") + c.dir, types);
        // Ties the controller check to files under "anim/"; the scenes are checked against the
        // registered types.
        check.addValidator("anim/", checkAnimatorFile);
        auto problems = check.run();
        // The counts are compared first so that the loop can index both lists together. The broken
        // controller comes before the scene that refers to it.
        ASSERT_EQ(problems.size(), c.fragments.size()) << ::testing::PrintToString(problems);
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.fragments[i]), std::string::npos) << problems[i];
    }
}

}  // namespace
}  // namespace eng
