// Scene files and templates: fields of every kind, references, remapping, events, errors.
#include "recorder.h"
#include "test_world.h"

#include "base/log.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng::test {
namespace {

/// A nested record, as content arrays hold them.
struct Item {
    int id = 0;
    std::string name;
    std::vector<float> values;
    // The reader checks array elements against these names too, so a misspelt member inside items
    // is reported with its index, as in "items[1].idd".
    static void describe(TypeInfo<Item>& t) {
        t.field("id", &Item::id).field("name", &Item::name).field("values", &Item::values);
    }
};

/// One field of each kind.
class Kinds : public Component {
public:
    // The names given in describe() follow this order, so Fast is the third in both. Adding or
    // moving an enumerator means changing that list as well.
    enum class Mode { Off, Slow, Fast };
    // The defaults from here to offset differ from the values ReadsEveryFieldKind loads, so a
    // field the reader skipped would fail its check.
    bool flag = false;
    int count = 1;
    float speed = 0.5f;
    std::string text = "x";
    Mode mode = Mode::Off;
    Vec3 offset{0, 0, 0};
    Color tint;
    Quat turn{1, 0, 0, 0};
    std::vector<Item> items;
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    TemplateRef spawn;
    SceneEvent onHit;

    // The unknown-field error lists the fields in this order, and one bad-data case expects the
    // list to begin with "flag, count". Keep those two first, or change that case too.
    static void describe(TypeInfo<Kinds>& t) {
        t.field("flag", &Kinds::flag)
            .field("count", &Kinds::count)
            .field("speed", &Kinds::speed)
            .field("text", &Kinds::text)
            .field("mode", &Kinds::mode, {"Off", "Slow", "Fast"})
            .field("offset", &Kinds::offset)
            .field("tint", &Kinds::tint)
            .field("turn", &Kinds::turn)
            .field("items", &Kinds::items)
            .field("target", &Kinds::target)
            .field("recorder", &Kinds::recorder)
            .field("spawn", &Kinds::spawn)
            .field("onHit", &Kinds::onHit);
    }
};

void registerAll(TypeRegistry& t) {
    registerRecorders(t);
    t.add<Kinds>("Kinds");
}

// GoogleTest builds a new fixture for each test, so templates, sources and objects put in tw do
// not carry over to the next one.
class SceneFiles : public testing::Test {
protected:
    // The journal is shared by the whole process and outlives tw. Without this, the counts of
    // "R:Hit" could include calls recorded by an earlier test.
    void SetUp() override { journal().clear(); }
    TestWorld tw{registerAll};
};

TEST_F(SceneFiles, ReadsEveryFieldKind) {
    // Added before the scene is loaded, so that "spawn": "Bolt" below has a template to resolve
    // to.
    tw.addTemplate("Bolt", R"({"name": "Bolt", "components": {"Recorder": {"label": "bolt"}}})");
    // Capturing starts before the load, since the error count below has to cover the reading of
    // the file as well as the first step.
    log::Capture capture;
    // K comes first but refers to Other and Deep, which stand later in the file, so references can
    // be resolved only after the objects have been created. The data also uses short forms: one
    // number for the scale, an integer for the float speed, and Euler degrees for the quaternion.
    tw.loadScene("S", R"({"objects": [
        {"name": "K", "tag": "Player", "layer": 5,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
         "components": {"Kinds": {
            "flag": true, "count": 4, "speed": 2, "text": "hello", "mode": "Fast",
            "offset": [1, 2, 3], "tint": "#ff000080", "turn": [90, 0, 0],
            "items": [{"id": 3, "name": "bow", "values": [1.5, 2]}, {"id": 4}],
            "target": "@/Other", "recorder": "@/Other/Deep:Recorder", "spawn": "Bolt",
            "onHit": [{"target": "@/Other/Deep", "component": "Recorder", "method": "Add",
                       "argument": 3},
                      {"target": "@/Other", "method": "SetActive", "argument": false}]}}},
        {"name": "Other", "children": [{"name": "Deep", "components": {"Recorder": {}}}]}
    ]})");
    tw.step();
    EXPECT_EQ(capture.count(log::Level::Error), 0)
        << (capture.lines().empty() ? "" : capture.lines()[0].text);
    GameObject* k = tw.find("K");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->tag(), "Player");
    EXPECT_EQ(k->layer(), 5);
    // The file gives "scale": 2 as a single number. Reading y shows that it was spread past the
    // first axis.
    EXPECT_FLOAT_EQ(k->transform().localScale().y, 2);
    Kinds* c = k->getComponent<Kinds>();
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->count, 4);
    EXPECT_FLOAT_EQ(c->speed, 2);
    EXPECT_EQ(c->text, "hello");
    EXPECT_EQ(c->mode, Kinds::Mode::Fast);
    EXPECT_EQ(c->offset, Vec3(1, 2, 3));
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(c->tint.a, 128 / 255.0f, 1e-6f);
    // A turn of 90 degrees about X takes +Z to -Y: y = 0 * cos 90 - 1 * sin 90 = -1. This checks
    // the rotation by its effect, because q and -q are the same rotation and comparing components
    // could fail on the sign.
    EXPECT_NEAR((c->turn * Vec3(0, 0, 1)).y, -1, 1e-5f);
    // Stops the test here if the count is wrong, since the lines below index both elements.
    ASSERT_EQ(c->items.size(), 2u);
    EXPECT_EQ(c->items[0].name, "bow");
    EXPECT_EQ(c->items[0].values, (std::vector<float>{1.5f, 2}));
    EXPECT_EQ(c->items[1].id, 4);
    EXPECT_EQ(c->target.get(), tw.find("Other"));
    // In "@/Other/Deep:Recorder" the part before the colon is the object's path and the part after
    // it names the component.
    EXPECT_EQ(c->recorder.get(), tw.find("Deep")->getComponent<Recorder>());
    ASSERT_TRUE(c->spawn);
    EXPECT_EQ(c->spawn.get()->name(), "Bolt");

    // The calls run in file order: Add(3) takes Deep's ticks from 0 to 3, then SetActive(false)
    // turns off Other, Deep's parent. The last check relies on find() passing over inactive
    // objects.
    c->onHit.invoke();
    EXPECT_EQ(c->recorder->ticks, 3);
    EXPECT_FALSE(tw.find("Other"));  // SetActive(false) ran after the call
}

// One broken scene text. The message is matched as a substring, so a case may leave out the start
// of the path or the end of a long list.
struct BadCase {
    const char* what;
    const char* scene;
    const char* message;  // expected fragment of the one error
};

TEST_F(SceneFiles, BadDataGivesFileJsonPathAndWhatWasExpected) {
    // Each text holds exactly one mistake, because the loop demands exactly one error. A new case
    // with two mistakes, or one that sets off a follow-up error, would fail at the size check.
    const BadCase cases[] = {
        {"unknown type", R"({"objects": [{"name": "A", "components": {"Nope": {}}}]})",
         "Bad.scene.json: objects[0].components.Nope: unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"components": {"Kinds": {"cuont": 1}}}]})",
         "objects[0].components.Kinds.cuont: unknown field of Kinds (known: flag, count"},
        {"wrong kind", R"({"objects": [{"components": {"Kinds": {"count": "one"}}}]})",
         "objects[0].components.Kinds.count: expected an integer, got \"one\""},
        {"bad enum", R"({"objects": [{"components": {"Kinds": {"mode": "Warp"}}}]})",
         "Kinds.mode: expected one of Off, Slow, Fast, got \"Warp\""},
        {"dangling reference", R"({"objects": [{"components": {"Kinds": {"target": "@/Gone"}}}]})",
         "objects[0].components.Kinds.target: no object at \"@/Gone\""},
        {"reference to a missing component",
         R"({"objects": [{"name": "A", "components": {"Kinds": {"recorder": "@/A"}}}]})",
         "Kinds.recorder: no matching component on the object"},
        {"nested record field",
         R"({"objects": [{"components": {"Kinds": {"items": [{"id": 1}, {"idd": 2}]}}}]})",
         "Kinds.items[1].idd: unknown field"},
        {"unknown member", R"({"objects": [{"nmae": "A"}]})", "objects[0].nmae: unknown member"},
        {"missing template", R"({"objects": [{"template": "Ghost"}]})",
         "objects[0].template: no usable template \"Ghost\""},
        {"event method", R"({"objects": [{"name": "A", "components": {"Recorder": {}, "Kinds": {
            "onHit": [{"target": "@/A", "component": "Recorder", "method": "Fly"}]}}}]})",
         "Kinds.onHit[0]: Recorder has no scene-callable method \"Fly\""},
        {"event argument", R"({"objects": [{"name": "A", "components": {"Recorder": {}, "Kinds": {
            "onHit": [{"target": "@/A", "component": "Recorder", "method": "Add", "argument": "x"}]}}}]})",
         "the argument should be an integer"},
        {"not a scene", R"([1, 2])", "expected a scene {\"objects\": [...]}"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so the name "Bad" can be registered again and no objects from
        // the case before can satisfy a reference.
        TestWorld w(registerAll);
        std::vector<std::string> errors;
        // The source is registered as "Bad", but errors call it "Bad.scene.json", as the first
        // case checks.
        w.world().scenes().registerSource("Bad", c.scene);
        Scene* s = w.world().scenes().loadDormant("Bad", errors);
        // Bad data still yields a scene, even when the document is an array. Callers have to look
        // at errors, not at the pointer, to learn whether the load went well.
        EXPECT_NE(s, nullptr);
        // Guards errors[0] below. On a mismatch it prints the first and last error, which shows
        // whether a second one followed from the first.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0] + " / " + errors.back());
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST_F(SceneFiles, InvalidJsonReportsLineAndColumn) {
    std::vector<std::string> errors;
    tw.world().scenes().registerSource("F", "{\n  \"objects\": [\n    {\"name\": }\n]}");
    tw.world().scenes().loadDormant("F", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not valid JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 3, column"), std::string::npos) << errors[0];
}

TEST_F(SceneFiles, TemplatesRemapInsideReferencesAndKeepOutsideOnes) {
    // Inside a template "@" stands for the template's own root, so "@/Hand:Recorder" is the
    // Recorder on its child Hand and a bare "@" is the root object itself. Both have to be
    // redirected in each copy.
    tw.addTemplate("Rig", R"({"name": "Rig", "components": {
        "Recorder": {"label": "rig", "other": "@/Hand:Recorder", "targets": ["@/Hand", "@"]}},
        "children": [{"name": "Hand", "components": {"Recorder": {"label": "hand"}}}]})");
    // Rig1 replaces some values and Rig2 none, which shows that overrides do not leak into the
    // template or its other copies. In an override "@/World" starts from the scene, unlike "@" in
    // the template's text, and "Hand" is a path below the instance.
    tw.loadScene("S", R"({"objects": [
        {"name": "World", "components": {"Recorder": {"label": "world"}}},
        {"template": "Rig", "name": "Rig1", "transform": {"position": [5, 0, 0]},
         "overrides": {"": {"Recorder": {"label": "one", "targets": ["./Hand", "@/World"]}},
                       "Hand": {"Recorder": {"label": "hand1"}}}},
        {"template": "Rig", "name": "Rig2"}
    ]})");
    tw.step();
    GameObject* r1 = tw.find("Rig1");
    GameObject* r2 = tw.find("Rig2");
    ASSERT_TRUE(r1 && r2);
    Recorder* one = r1->getComponent<Recorder>();
    Recorder* two = r2->getComponent<Recorder>();
    EXPECT_EQ(one->label, "one");
    EXPECT_EQ(two->label, "rig");
    EXPECT_EQ(r1->transform().position().x, 5);
    // Each copy points at its own hand, not the prototype's or the other copy's.
    EXPECT_EQ(one->other.get(),
              r1->transform().find("Hand")->gameObject().getComponent<Recorder>());
    EXPECT_EQ(two->other.get(),
              r2->transform().find("Hand")->gameObject().getComponent<Recorder>());
    EXPECT_EQ(one->other->label, "hand1");
    EXPECT_EQ(two->other->label, "hand");
    ASSERT_EQ(two->targets.size(), 2u);
    // The bare "@" in the template has become this copy's root, Rig2, not the prototype's root.
    EXPECT_EQ(two->targets[1].get(), r2);
    EXPECT_EQ(one->targets[1].get(), tw.find("World"));

    // Instantiating from code copies again; a reference outside the copied tree stays.
    GameObject& copy = tw.world().instantiate(*r1, Vec3(0, 3, 0), math::identity());
    Recorder* c = copy.getComponent<Recorder>();
    // Rig1's reference pointed into the copied tree, so it now leads to the Hand under the copy
    // and not to the one under Rig1.
    EXPECT_EQ(c->other.get(), copy.transform().find("Hand")->gameObject().getComponent<Recorder>());
    EXPECT_EQ(c->targets[1].get(), tw.find("World"));
    // The 3 comes from the position passed to instantiate(); Rig1 itself stands at y = 0.
    EXPECT_EQ(copy.transform().position().y, 3);
    EXPECT_EQ(copy.name(), "Rig1(Clone)");
}

TEST_F(SceneFiles, TemplateThatContainsItselfIsAnErrorNotARecursion) {
    // The only child of Loop is another Loop, so building it without a check would never end.
    tw.addTemplate("Loop", R"({"name": "L", "children": [{"template": "Loop"}]})");
    log::Capture capture;
    // The template is built on request, so the capture has to exist before this call to see the
    // error.
    tw.world().templates().get("Loop");
    // The problem is kept under the template's name as well as logged, and the test checks both
    // ways of learning about it.
    const auto& errors = tw.world().templates().problems("Loop");
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(capture.contains("contains itself", log::Level::Error));
    EXPECT_NE(errors[0].find("contains itself"), std::string::npos) << errors[0];
}

TEST_F(SceneFiles, EventsSkipDestroyedTargetsAndListenersOfDestroyedOwners) {
    tw.loadScene("S", R"({"objects": [
        {"name": "K", "components": {"Kinds": {"onHit": [
            {"target": "@/R", "component": "Recorder", "method": "Hit"}]}}},
        {"name": "R", "components": {"Recorder": {"label": "R"}}},
        {"name": "L"}
    ]})");
    tw.step();
    Kinds* k = tw.find("K")->getComponent<Kinds>();
    int heard = 0;
    // The listener belongs to L and goes quiet with it. The lambda holds heard by reference, so
    // heard must outlive the last invoke().
    k->onHit.addListener(*tw.find("L"), [&] { ++heard; });
    k->onHit.invoke();
    EXPECT_EQ(journalWith("R:Hit").size(), 1u);
    EXPECT_EQ(heard, 1);
    tw.world().destroy(*tw.find("R"));
    tw.world().destroy(*tw.find("L"));
    // destroy() only marks an object, which stays until the end of the frame. This step frees R
    // and L, so the second invoke() meets targets that are really gone.
    tw.step();
    k->onHit.invoke();
    // Both counts stay at 1: the call from the file skips the freed R, and the listener added in
    // code is dropped along with L.
    EXPECT_EQ(journalWith("R:Hit").size(), 1u);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Scene documents are parsed by their own builder; it must give what the shared reader gives,
// value for value and problem for problem, member order and repeated keys included.
TEST(SceneDocumentParse, GivesTheValueAndProblemsOfTheSharedReader) {
    // Valid and invalid texts are mixed on purpose, since failures have to match too.
    // 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed
    // one; 1e999 is beyond the largest double, about 1.8e308.
    const char* const texts[] = {
        R"({"objects": [{"name": "A", "children": [{"name": "B", "components": {}}]}]})",
        R"({"z": 1, "a": [1, -2, 3.5, 18446744073709551615, true, null, "s"], "m": {"k": {}}})",
        R"({"k": 1, "j": [2], "k": {"again": true}})",         // a repeated key
        "// a comment\n{\"a\": /* inside */ [[], [[]], {}]}",  // comments and empty containers
        R"([{"a": {"b": {"c": {"d": [1, {"e": 2}]}}}}, 7])",
        "\"just text\"",
        R"({"a": [1, 2,]})",     // invalid: trailing comma
        R"({"a": 1} {"b": 2})",  // invalid: text after the value
        R"({"a": 1e999})",       // invalid: out of range
        "",                      // invalid: nothing
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Both contexts get the same file name, so that messages which mention it can be compared
        // as they are.
        ReadContext shared("f.json"), ours("f.json");
        Json expected, got;
        const bool sharedOk = shared.parse(text, expected);
        EXPECT_EQ(parseDocument(text, ours, got), sharedOk);
        // Comparing the dumped text is stricter than comparing values: 1 and 1.0 are equal as JSON
        // numbers but are written differently. For the invalid texts this compares what each
        // parser left in its output.
        EXPECT_EQ(got.dump(), expected.dump());
        EXPECT_EQ(ours.errors(), shared.errors());
    }
}

}  // namespace
}  // namespace eng::test
