// The lifecycle and the frame order, pinned by components that record their calls.
#include "recorder.h"
#include "test_world.h"

#include "base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/subsystem.h"
#include "engine/scene/time.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

class Lifecycle : public testing::Test {
protected:
    // The fixture's world is built before SetUp() runs, so the journal starts empty whatever that
    // construction recorded.
    void SetUp() override { journal().clear(); }
    TestWorld tw{registerRecorders};
};

// A stands before B in the file, and the expected journals rely on that order.
const char* kTwoRecorders = R"({"objects": [
    {"name": "A", "components": {"Recorder": {"label": "A"}}},
    {"name": "B", "components": {"Recorder": {"label": "B"}}}
]})";

// Each phase finishes for both objects before the next begins. The loaded report falls between the
// enables and the starts, so a listener sees objects that are awake but not started.
TEST_F(Lifecycle, FirstFrameRunsAwakeEnableLoadedStartThenThePasses) {
    // The listener is tied to an object that the single load does not remove; otherwise it would
    // be gone before the report.
    GameObject& keeper = tw.world().createObject("Keeper");
    tw.world().dontDestroyOnLoad(keeper);
    tw.world().scenes().addSceneLoadedListener(keeper, [](const std::string& name, int index) {
        journal().push_back("sceneLoaded:" + name + "#" + std::to_string(index));
    });
    // The index reported to the listener is the place in this list: "Two" is second, hence "#1" in
    // the journal.
    tw.world().scenes().setBuildList({"Other", "Two"});
    tw.loadScene("Two", kTwoRecorders);
    tw.step();
    EXPECT_EQ(journal(),
              (Calls{"A:awake", "B:awake", "A:onEnable", "B:onEnable", "sceneLoaded:Two#1",
                     "A:start", "B:start", "A:fixedUpdate", "B:fixedUpdate", "A:update", "B:update",
                     "A:lateUpdate", "B:lateUpdate"}));
}

// A is first in the file and E has the early priority. Awake and start run E before A, while
// update goes back to file order.
TEST_F(Lifecycle, PriorityOrdersAwakeAndStartButNotUpdate) {
    tw.loadScene("S", R"({"objects": [
        {"name": "A", "components": {"Recorder": {"label": "A"}}},
        {"name": "E", "components": {"EarlyRecorder": {"label": "E"}}}
    ]})");
    tw.step();
    EXPECT_EQ(journalWith("awake"), (Calls{"E:awake", "A:awake"}));
    EXPECT_EQ(journalWith("start"), (Calls{"E:start", "A:start"}));
    // The colon keeps fixedUpdate and lateUpdate entries out of the match.
    EXPECT_EQ(journalWith(":update"), (Calls{"A:update", "E:update"}));
}

// The walk goes depth first: C runs before Q although Q is a sibling of its parent.
TEST_F(Lifecycle, ChildrenComeAfterTheirParentInFileOrder) {
    tw.loadScene("S", R"({"objects": [
        {"name": "P", "components": {"Recorder": {"label": "P"}},
         "children": [{"name": "C", "components": {"Recorder": {"label": "C"}}}]},
        {"name": "Q", "components": {"Recorder": {"label": "Q"}}}
    ]})");
    tw.step();
    EXPECT_EQ(journalWith(":update"), (Calls{"P:update", "C:update", "Q:update"}));
}

/// Instantiates a copy of its target during its first update.
class Spawner : public Component {
public:
    Ref<GameObject> prototype;
    // Without this flag a new copy would be made every frame, and the second frame's expected
    // calls hold just one.
    bool done = false;
    static void describe(TypeInfo<Spawner>& t) { t.field("prototype", &Spawner::prototype); }
    // The two journal entries bracket the call, so whatever stands between them ran inside
    // instantiate().
    void update() override {
        if (done) return;
        done = true;
        journal().push_back("spawn");
        world().instantiate(*prototype);
        journal().push_back("spawned");
    }
};

// Needs its own world, because the fixture's one does not know Spawner.
TEST_F(Lifecycle, InstantiatedInUpdateAwakesAtOnceAndStartsBeforeItsFirstFixedUpdate) {
    TestWorld w([](TypeRegistry& t) {
        registerRecorders(t);
        t.add<Spawner>("Spawner");
    });
    w.loadScene("S", R"({"objects": [
        {"name": "Proto", "components": {"Recorder": {"label": "P"}}},
        {"name": "S", "components": {"Spawner": {"prototype": "@/Proto"}}}
    ]})");
    // Proto updates before the spawn because it comes first in the file. The one lateUpdate is
    // Proto's: the copy is awake and enabled but not started, so it gets no passes in this frame.
    w.step();
    EXPECT_EQ(journal(), (Calls{"P:awake", "P:onEnable", "P:start", "P:fixedUpdate", "P:update",
                                "spawn", "P:awake", "P:onEnable", "spawned", "P:lateUpdate"}));
    journal().clear();
    w.step();
    // The copy's start comes first, before any fixedUpdate of the frame.
    EXPECT_EQ(journal(), (Calls{"P:start", "P:fixedUpdate", "P:fixedUpdate", "P:update", "P:update",
                                "P:lateUpdate", "P:lateUpdate"}));
    // The copy keeps the label "P", which is why the second frame's passes appear in pairs; the
    // name with "(Clone)" is what tells the two apart.
    GameObject* copy = w.find("Proto(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Recorder>()->label, "P");
}

/// Destroys or creates objects from inside its own callbacks.
class Meddler : public Component {
public:
    Ref<GameObject> victim;
    static void describe(TypeInfo<Meddler>& t) { t.field("victim", &Meddler::victim); }
    // The reference yields null once the victim is gone, so it is destroyed once, while a new
    // "Made" object appears on every update.
    void update() override {
        if (GameObject* v = victim.get()) world().destroy(*v);
        GameObject& made = world().createObject("Made");
        // Awake has already run when addComponent() returns, so it is recorded under the default
        // label "R"; the label "M" applies only to later calls.
        auto& r = made.addComponent<Recorder>();
        r.label = "M";
        journal().push_back("after-add");
    }
};

TEST_F(Lifecycle, DestroyedInUpdateGetsNoMoreCallsAndGoesAtTheEndOfTheFrame) {
    TestWorld w([](TypeRegistry& t) {
        registerRecorders(t);
        t.add<Meddler>("Meddler");
    });
    w.loadScene("S", R"({"objects": [
        {"name": "Killer", "components": {"Meddler": {"victim": "@/V"}}},
        {"name": "V", "components": {"Recorder": {"label": "V"}},
         "children": [{"name": "VC", "components": {"Recorder": {"label": "VC"}}}]}
    ]})");
    // A single frame is enough: V is marked in the update pass and freed before step() returns.
    w.step();
    Ref<GameObject> v(w.find("V"));
    ASSERT_FALSE(v);  // freed at the end of the first frame
    // The victim had updated before the meddler? No: the meddler runs first in file order.
    EXPECT_EQ(journalWith("V:"), (Calls{"V:awake", "V:onEnable", "V:start", "V:fixedUpdate",
                                        "V:onDisable", "V:onDestroy"}));
    // The child goes with its parent. Both had their fixedUpdate, since that pass comes before
    // update, but neither gets an update or lateUpdate after being marked.
    EXPECT_EQ(journalWith("VC:"), (Calls{"VC:awake", "VC:onEnable", "VC:start", "VC:fixedUpdate",
                                         "VC:onDisable", "VC:onDestroy"}));
    // A component added in update: awake (with its default label) before addComponent returned.
    ASSERT_EQ(journalWith("R:awake").size(), 1u);
    // Positions in the journal give the order of events: the awake entry must come before the one
    // written after addComponent() returned.
    auto& j = journal();
    auto awakeAt = std::find(j.begin(), j.end(), "R:awake");
    auto afterAt = std::find(j.begin(), j.end(), "after-add");
    EXPECT_LT(awakeAt, afterAt);
}

TEST_F(Lifecycle, AnObjectMovedUnderOneBeingRemovedGoesWithItAndGetsNoMoreCalls) {
    // An arrow sticks into a crate that its own hit is breaking, in the same contact.
    tw.loadScene("S", R"({"objects": [
        {"name": "Crate"},
        {"name": "Arrow", "components": {"Recorder": {"label": "Arrow"}}}
    ]})");
    tw.step();
    GameObject* crate = tw.find("Crate");
    // Held as a Ref so that it can be tested after the object is freed, which a raw pointer would
    // not allow.
    Ref<GameObject> arrow(tw.find("Arrow"));
    tw.world().destroy(*crate);
    // destroy() only marks the crate, so it can still take a child here. The arrow picks up the
    // mark by being moved under it, though nobody destroyed the arrow itself.
    arrow->transform().setParent(&crate->transform(), true);
    EXPECT_TRUE(arrow->isMarkedForDestroy());
    // Drops the calls of the first frame, so what remains is the removal alone: no update in
    // between.
    journal().clear();
    tw.step(2);
    EXPECT_FALSE(arrow);
    EXPECT_EQ(journalWith("Arrow:"), (Calls{"Arrow:onDisable", "Arrow:onDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndToggleEnable) {
    tw.loadScene("S", R"({"objects": [
        {"name": "Off", "active": false, "components": {"Recorder": {"label": "O"}}}
    ]})");
    tw.step();
    EXPECT_TRUE(journal().empty());
    // World::find() passes over inactive objects, so this one is reached through the scene's list
    // of roots.
    GameObject* off = tw.world().scenes().activeScene()->rootObjects().front();
    // Awake and onEnable run inside setActive(), before any frame; start waits for the next step.
    off->setActive(true);
    EXPECT_EQ(journal(), (Calls{"O:awake", "O:onEnable"}));
    tw.step();
    // Switching off and on between frames gives one onDisable and one onEnable. Awake and start
    // are not repeated, as they happen once in a component's life.
    off->setActive(false);
    off->setActive(true);
    tw.step();
    EXPECT_EQ(journal(), (Calls{"O:awake", "O:onEnable", "O:start", "O:fixedUpdate", "O:update",
                                "O:lateUpdate", "O:onDisable", "O:onEnable", "O:fixedUpdate",
                                "O:update", "O:lateUpdate"}));
    // A disabled component keeps its object's other callbacks but gets none itself.
    journal().clear();
    // The object stays active; only this component leaves the passes, so the next frame adds
    // nothing after its onDisable.
    off->getComponent<Recorder>()->setEnabled(false);
    tw.step();
    EXPECT_EQ(journal(), (Calls{"O:onDisable"}));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    tw.loadScene("S", kTwoRecorders);
    tw.step();
    journal().clear();
    GameObject* a = tw.find("A");
    Recorder* r = a->getComponent<Recorder>();
    // Given a component, destroy() removes that one alone. The component is freed during the next
    // step, so r must not be used after it, while a stays valid.
    tw.world().destroy(*r);
    tw.step();
    EXPECT_EQ(journalWith("A:"), (Calls{"A:onDisable", "A:onDestroy"}));
    EXPECT_EQ(a->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(tw.find("A"), a);
}

// The listener counts single loads only: First makes 1, the additive Extra leaves it at 1, Second
// makes 2.
TEST_F(Lifecycle, SingleLoadKeepsSurvivorsAdditiveLoadIsNotReported) {
    int loadedReports = 0;
    GameObject& keeper = tw.world().createObject("Keeper");
    tw.world().dontDestroyOnLoad(keeper);
    tw.world().scenes().addSceneLoadedListener(keeper,
                                               [&](const std::string&, int) { ++loadedReports; });
    tw.loadScene("First", R"({"objects": [
        {"name": "Keep", "components": {"Recorder": {"label": "K"}}},
        {"name": "Lose", "components": {"Recorder": {"label": "L"}}}
    ]})");
    tw.step();
    // Done after the load, so Keep leaves First's fate behind while Lose stays bound to it.
    tw.world().dontDestroyOnLoad(*tw.find("Keep"));
    tw.world().scenes().registerSource("Extra", R"({"objects": [{"name": "X"}]})");
    // The new scene joins the loaded ones but does not become the active scene, which stays First.
    tw.world().scenes().loadSceneAdditiveAsync("Extra");
    tw.step();
    EXPECT_NE(tw.find("X"), nullptr);
    EXPECT_EQ(tw.world().scenes().activeScene()->name(), "First");
    EXPECT_EQ(loadedReports, 1);

    // A single load clears out the additive scene too, so X goes together with Lose.
    tw.loadScene("Second", R"({"objects": [{"name": "Y"}]})");
    tw.step();
    EXPECT_EQ(loadedReports, 2);
    EXPECT_NE(tw.find("Keep"), nullptr);
    EXPECT_EQ(tw.find("Lose"), nullptr);
    EXPECT_EQ(tw.find("X"), nullptr);
    EXPECT_EQ(tw.world().scenes().activeScene()->name(), "Second");
    EXPECT_EQ(journalWith("L:onDestroy").size(), 1u);
    EXPECT_TRUE(journalWith("K:onDestroy").empty());
}

// Hand carries an EarlyRecorder two levels down and Hidden an inactive Recorder, so the counts
// below show both the base-class match and the treatment of inactive objects.
TEST_F(Lifecycle, LookupsFindTypesBasesTagsNamesAndPaths) {
    tw.loadScene("S", R"({"objects": [
        {"name": "Root", "tag": "Player", "children": [
            {"name": "Arm", "children": [{"name": "Hand", "components": {"EarlyRecorder": {}}}]},
            {"name": "Hidden", "active": false, "components": {"Recorder": {"label": "H"}}}
        ]}
    ]})");
    tw.step();
    World& w = tw.world();
    GameObject* root = w.findWithTag("Player");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Root");
    EXPECT_NE(root->getComponentInChildren<EarlyRecorder>(), nullptr);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(false).size(), 1u);  // base class found
    // Passing true adds the inactive Hidden to Hand: 2 instead of 1.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(w.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(w.find("Root/Arm/Hand"), w.find("Hand"));
    EXPECT_EQ(w.find("Hand")->path(), "Root/Arm/Hand");
    EXPECT_EQ(root->path(), "Root");
    // A lookup on a transform starts below it, so the path leaves out "Root", unlike the world's
    // lookup above.
    EXPECT_EQ(root->transform().find("Arm/Hand")->gameObject().name(), "Hand");
    EXPECT_EQ(root->transform().find("Arm/Nope"), nullptr);
    // An inactive object is not found by the world, neither by its name nor by its full path.
    EXPECT_EQ(w.find("Hidden"), nullptr);
    EXPECT_EQ(w.find("Root/Hidden"), nullptr);
}

/// Each start (or removal) makes the next generation, until none are left to make.
class Lineage : public Component {
public:
    // How many descendants are still to come; at 0 the chain ends.
    int generations = 0;
    bool onRemoval = false;
    static void describe(TypeInfo<Lineage>& t) {
        t.field("generations", &Lineage::generations).field("onRemoval", &Lineage::onRemoval);
    }
    // Start is late enough to read the fields: spawn() sets them after addComponent(), when awake
    // has already run.
    void start() override {
        if (!onRemoval) spawn();
    }
    void onDestroy() override {
        if (onRemoval) spawn();
    }
    // The number in the name is what the new object still has to make: a start with 70 makes
    // Gen69, which makes Gen68, down to Gen0.
    void spawn() {
        if (generations == 0) return;
        GameObject& next =
            world().createObject((onRemoval ? "Reborn" : "Gen") + std::to_string(generations - 1));
        auto& l = next.addComponent<Lineage>();
        l.generations = generations - 1;
        l.onRemoval = onRemoval;
        // A reborn object is marked at once, so its own onDestroy falls into the next round of the
        // same removal and makes the one after it.
        if (onRemoval) world().destroy(next);
    }
};

TEST_F(Lifecycle, EndlessStartsAndRemovalsAreCutPerPassNamingWhatIsLeftWhichRunsLater) {
    TestWorld w([](TypeRegistry& t) { t.add<Lineage>("Lineage"); });
    w.loadScene("S", R"({"objects": [
        {"name": "Starts", "components": {"Lineage": {"generations": 70}}},
        {"name": "Removals", "components": {"Lineage": {"generations": 20, "onRemoval": true}}}
    ]})");
    log::Capture capture;
    // Round 1 starts "Starts" and makes Gen69, round 64 makes Gen(70 - 64) = Gen6. That one is
    // left waiting and is named in the error; a later start pass of this frame takes it down to
    // Gen0 without a second error.
    w.step();
    // The first start pass of the frame stops 64 generations down; the next one finishes.
    EXPECT_EQ(capture.count(log::Level::Error), 1);
    EXPECT_TRUE(capture.contains("start pass", log::Level::Error));
    EXPECT_TRUE(capture.contains("Gen6/Transform, Gen6/Lineage", log::Level::Error));
    EXPECT_NE(w.find("Gen0"), nullptr);

    capture.clear();
    // Round 1 removes "Removals" and makes Reborn19, round 16 makes Reborn4, which is left over.
    // The five still to go fit within the next frame's rounds, so that frame logs no error.
    w.world().destroy(*w.find("Removals"));
    w.step();
    EXPECT_TRUE(capture.contains("removal", log::Level::Error));
    EXPECT_TRUE(capture.contains("objects [Reborn4]", log::Level::Error));  // 20 - 16 rounds
    capture.clear();
    w.step();  // the next frame removes the rest
    EXPECT_EQ(capture.count(log::Level::Error), 0);
    EXPECT_EQ(w.find("Reborn3"), nullptr);
    EXPECT_EQ(w.world().findObjectsOfType<Lineage>().size(), 71u);  // Starts and Gen69..Gen0
}

/// Counts the frame's render calls; its first input adds `adds` more of its kind, enough to
/// move the subsystem list in memory while the World walks it.
class AddingSubsystem final : public Subsystem {
public:
    // The counter is passed by reference, so the first subsystem and those it adds all count into
    // the same variable.
    AddingSubsystem(World& world, int adds, int& renders)
        : world_(world), adds_(adds), renders_(renders) {}
    void pollInput() override {
        // Counts down to zero, so later frames add nothing. The added subsystems get 0 and add
        // none of their own.
        for (; adds_ > 0; --adds_)
            world_.addSubsystem(std::make_unique<AddingSubsystem>(world_, 0, renders_));
    }
    void render() override { ++renders_; }

private:
    World& world_;
    int adds_;
    int& renders_;
};

// One subsystem plus the 40 it adds make 41 renders in the first frame and 41 more in the second,
// 82 in all. A higher number would mean a subsystem was visited twice or added again.
TEST_F(Lifecycle, ASubsystemAddedDuringAPhaseJoinsTheFrameWithoutBreakingTheWalk) {
    int renders = 0;
    tw.world().addSubsystem(std::make_unique<AddingSubsystem>(tw.world(), 40, renders));
    tw.step();
    EXPECT_EQ(renders, 41) << "the added ones render in the frame they were added in";
    tw.step();
    EXPECT_EQ(renders, 82);
}

}  // namespace
}  // namespace eng::test
