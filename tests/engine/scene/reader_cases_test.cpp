// Scene and template readers on mutated text: each case is a reported problem, never a throw.
#include "test_world.h"

#include "base/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace eng::test {
namespace {

/// An asset kind found by file name, as the data folder's loaders find theirs.
struct Clip {
    // Must match the kind that loadCase() registers its loader under; it also appears in the
    // problem text, "cannot load clip".
    static constexpr const char* kAssetKind = "clip";
};

/// A component with one field of each kind the cases mutate, and one method per argument kind.
class Probe : public Component {
public:
    float speed = 0.5f;
    int count = 1;
    TemplateRef spawn;
    AssetRef<Clip> clip;
    SceneEvent onHit;
    // This and the two below are left out of describe(), so scene text cannot set them: they
    // change only when an event reaches the methods.
    int scaleCalls = 0;
    int counted = 0;
    GameObject* followed = nullptr;

    // The names given here are the keys that scene text uses for fields and the method names that
    // an event entry may call. They also form the paths in the expected messages, such as
    // "Probe.onHit[0]".
    static void describe(TypeInfo<Probe>& t) {
        t.field("speed", &Probe::speed)
            .field("count", &Probe::count)
            .field("spawn", &Probe::spawn)
            .field("clip", &Probe::clip)
            .field("onHit", &Probe::onHit)
            .method("Scale", &Probe::Scale)
            .method("Count", &Probe::Count)
            .method("Follow", &Probe::Follow)
            .method("Hit", &Probe::Hit);
    }
    // The parameter type decides which argument an event entry may carry: here a number that fits
    // a float, for Count an integer in int's range, for Follow an object path.
    void Scale(float) { ++scaleCalls; }
    void Count(int n) { counted = n; }
    void Follow(GameObject* go) { followed = go; }
    void Hit() {}
};

void registerProbe(TypeRegistry& t) {
    t.add<Probe>("Probe");
}

// Longer than the 255 bytes that common file systems allow for one file name, so asking the disk
// for it gives an error and not a plain "not found".
const std::string kLong(300, 'x');

/// Children nested `levels` deep under one root object.
std::string nestedScene(int levels) {
    // Built by loops and not by recursion, so a depth of 100000 costs no stack here. One level
    // gives {"objects": [{"name": "R", "children": [{"name": "C"}]}]}.
    std::string text = R"({"objects": [{"name": "R")";
    for (int i = 0; i < levels; ++i)
        text += R"(, "children": [{"name": "C")";
    for (int i = 0; i < levels; ++i)
        text += "}]";
    return text + "}]}";
}

/// A scene whose only object carries a Probe with these fields.
std::string probeScene(const std::string& fields) {
    // The object is called "A", so event entries can aim at their own object with "@/A".
    return R"({"objects": [{"name": "A", "components": {"Probe": {)" + fields + "}}}]}";
}

/// A scene whose Probe has one onHit entry.
std::string eventScene(const std::string& entry) {
    // The entry is the only one in its list, which is why the expected messages say onHit[0].
    return probeScene(R"("onHit": [)" + entry + "]");
}

struct ReaderCase {
    // Shown in the trace when the case fails; it has no part in the check itself.
    std::string what;
    bool isTemplate;  // the text is a template "Bad", else a scene "Bad"
    std::string text;
    std::string message;  // a fragment of one reported problem, JSON path included
};

const std::vector<ReaderCase>& cases() {
    // The sizes are chosen by type. 1e999 is beyond a double and fails as JSON, while 1e300 fits a
    // double but not a float and fails at its field. 4294967301 is 2^32 + 5 and would become the
    // valid layer 5 if cut to 32 bits; 4294967296 would become 0. A reader that narrows before it
    // checks the range would let these through.
    static const std::vector<ReaderCase> rows = {
        {"scene object name not a string", false, R"({"objects": [{"name": 5}]})",
         "Bad.scene.json: objects[0].name: expected a string, got 5"},
        {"template name not a string", true, R"({"name": ["T"]})",
         "Bad.json: name: expected a string, got [\"T\"]"},
        {"scene number beyond a double", false, probeScene(R"("speed": 1e999)"),
         "Bad.scene.json: not valid JSON"},
        {"template number beyond a double", true, R"({"name": "T", "layer": -1e999})",
         "Bad.json: not valid JSON"},
        // Plain fields read through ReadContext already; these rows pin that for the loader.
        {"float field beyond a float", false, probeScene(R"("speed": 1e300)"),
         "objects[0].components.Probe.speed: number 1e+300 is too large"},
        {"template float field beyond a float", true,
         R"({"name": "T", "components": {"Probe": {"speed": -1e300}}})",
         "Bad.json: components.Probe.speed: number -1e+300 is too large"},
        {"scale beyond a float", false,
         R"({"objects": [{"name": "A", "transform": {"scale": 1e300}}]})",
         "objects[0].transform.scale: number 1e+300 is too large"},
        {"template scale beyond a float", true, R"({"name": "T", "transform": {"scale": -1e300}})",
         "Bad.json: transform.scale: number -1e+300 is too large"},
        {"layer beyond an int", false, R"({"objects": [{"name": "A", "layer": 4294967301}]})",
         "objects[0].layer: expected a layer number 0..31, got 4294967301"},
        {"event component not a string", false,
         eventScene(R"({"target": "@/A", "component": 5, "method": "Hit"})"),
         "Probe.onHit[0].component: expected a string, got 5"},
        {"event target not a string", false, eventScene(R"({"target": 5, "method": "Hit"})"),
         "Probe.onHit[0].target: expected a reference path"},
        {"event method not a string", false,
         eventScene(R"({"target": "@/A", "component": "Probe", "method": [1]})"),
         "Probe.onHit[0].method: expected a string, got [1]"},
        {"event int argument beyond an int", false,
         eventScene(
             R"({"target": "@/A", "component": "Probe", "method": "Count", "argument": 4294967296})"),
         "Probe.onHit[0]: the argument should be an integer in int's range, got 4294967296"},
        {"event float argument beyond a float", false,
         eventScene(
             R"({"target": "@/A", "component": "Probe", "method": "Scale", "argument": 1e300})"),
         "Probe.onHit[0]: the argument should be a number that fits a float, got 1e+300"},
        {"event object argument not a path", false,
         eventScene(
             R"({"target": "@/A", "component": "Probe", "method": "Follow", "argument": 5})"),
         "Probe.onHit[0]: the argument should be an object path like \"@/Object\", got 5"},
        {"template reference of a long name", false,
         R"({"objects": [{"template": ")" + kLong + R"("}]})",
         "objects[0].template: no usable template \"" + kLong + "\""},
        {"template field of a long name", false, probeScene(R"("spawn": ")" + kLong + "\""),
         "Probe.spawn: no usable template \"" + kLong + "\""},
        {"asset name too long for the file system", false,
         probeScene(R"("clip": ")" + kLong + "\""),
         "Probe.clip: cannot load clip \"" + kLong + "\": filesystem error"},
        {"children nested a hundred thousand deep", false, nestedScene(100000),
         "children: objects nested deeper than 100 levels"},
        {"value nested a hundred thousand deep", false,
         probeScene(R"("speed": )" + std::string(100000, '[') + std::string(100000, ']')),
         "Probe.speed: expected a number, got [[[["},
        {"long template name inside a template", true,
         R"({"name": "T", "children": [{"template": ")" + kLong + R"("}]})",
         "Bad.json: children[0].template: no usable template"},
    };
    return rows;
}

/// Loads the case through the real loader; returns every problem it reported.
std::vector<std::string> loadCase(TestWorld& w, const ReaderCase& c) {
    // Stands in for a loader that looks for a file by name. For a missing file it returns null,
    // but for kLong exists() throws a filesystem_error, and the case expects that to come back as
    // a reported problem.
    w.world().assets().registerKind("clip", [&w](const std::string& name, std::string&) {
        bool found = std::filesystem::exists(w.world().dataDir() / (name + ".wav"));
        return found ? std::make_shared<Clip>() : nullptr;
    });
    // A template's problems are kept under its name and fetched after get() has read the text. The
    // returned template is ignored, and logging is off because the problems are expected.
    if (c.isTemplate) {
        w.world().templates().setLogProblems(false);
        w.world().templates().registerSource("Bad", c.text);
        w.world().templates().get("Bad");
        return w.world().templates().problems("Bad");
    }
    // A scene load hands its problems back through this vector, which loadDormant() fills in.
    std::vector<std::string> errors;
    w.world().scenes().registerSource("Bad", c.text);
    Scene* s = w.world().scenes().loadDormant("Bad", errors);
    // Text that parses still gives a scene with what could be read.
    if (c.message.find("not valid JSON") == std::string::npos) {
        EXPECT_NE(s, nullptr);
    }
    return errors;
}

// A fragment is enough, so a case need not spell out the whole message, and other problems may be
// reported beside it. An empty list never matches.
bool anyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(ReaderCases, EveryMutationIsAReportedProblemWithItsPath) {
    for (const ReaderCase& c : cases()) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, since all of them register their text under the same name
        // "Bad".
        TestWorld w(registerProbe);
        std::vector<std::string> problems;
        // The result is assigned to a variable declared outside the macro so that it can still be
        // examined below. If something throws, the list stays empty and the next check fails as
        // well.
        EXPECT_NO_THROW(problems = loadCase(w, c));
        EXPECT_TRUE(anyContains(problems, c.message))
            << "wanted: " << c.message << "\ngot: " << testing::PrintToString(problems);
    }
}

// A bad value costs only itself: the object, its siblings and the other entries of the same list
// are still read.
TEST(ReaderCases, BadValuesLeaveSafeDefaults) {
    TestWorld w(registerProbe);
    std::vector<std::string> errors;
    w.world().scenes().registerSource("S", R"({"objects": [
        {"name": 5, "layer": 4294967301, "transform": {"scale": 1e300}},
        {"name": "P", "components": {"Probe": {"onHit": [
            {"target": "@/P", "component": "Probe", "method": "Scale", "argument": 1e300},
            {"target": "@/P", "component": "Probe", "method": "Count", "argument": 7}]}}}]})");
    Scene* s = w.world().scenes().loadDormant("S", errors);
    ASSERT_NE(s, nullptr);
    // Also guards the two index accesses below: the first object is kept although its name, layer
    // and scale are all unusable.
    ASSERT_EQ(s->rootObjects().size(), 2u);
    GameObject* first = s->rootObjects()[0];
    // What an object has when the text gives nothing usable: the name "GameObject", layer 0 and a
    // scale of 1 on each axis.
    EXPECT_EQ(first->name(), "GameObject");
    EXPECT_EQ(first->layer(), 0);
    EXPECT_EQ(first->transform().localScale(), Vec3(1, 1, 1));
    Probe* p = s->rootObjects()[1]->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // Both entries aim at the Probe that holds them. The Scale entry's 1e300 does not fit a float,
    // so just Count runs, with 7. No frame is needed for this.
    p->onHit.invoke();
    EXPECT_EQ(p->scaleCalls, 0);  // the broken call is dropped; the good one still runs
    EXPECT_EQ(p->counted, 7);
}

// Goes through each way of asking for a name the file system refuses: exists(), a direct load, a
// template lookup and a queued scene load.
TEST(ReaderCases, LongSceneAndTemplateNamesAreMissingNotFatal) {
    TestWorld w(registerProbe);
    log::Capture capture;
    // The answer must be a plain false; an exception here would end the test.
    EXPECT_FALSE(w.world().scenes().exists(kLong));
    EXPECT_FALSE(w.world().templates().exists(kLong));
    std::vector<std::string> errors;
    // The inner check runs inside the outer one, so a single call shows both that nothing is
    // thrown and that the result is null.
    EXPECT_NO_THROW(EXPECT_EQ(w.world().scenes().loadDormant(kLong, errors), nullptr));
    EXPECT_TRUE(anyContains(errors, "no scene named \"" + kLong + "\""));
    EXPECT_NO_THROW(EXPECT_EQ(w.world().templates().get(kLong), nullptr));
    // Problems are kept even for a name that has no template, so the reason for the null can be
    // asked for afterwards.
    EXPECT_TRUE(anyContains(w.world().templates().problems(kLong), "no template named"));
    // As --scene NAME asks for it: the load is refused with a message, the frame goes on.
    w.world().scenes().loadScene(kLong);
    // loadScene() only queues the request, so the refusal happens inside this step. The caller
    // gave no list for errors, which is why the message is looked for in the log.
    EXPECT_NO_THROW(w.step());
    EXPECT_TRUE(capture.contains("no scene named \"" + kLong + "\"", log::Level::Error));
}

}  // namespace
}  // namespace eng::test
