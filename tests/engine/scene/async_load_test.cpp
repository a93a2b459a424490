// Additive loads spread over frames: budgets, progress, waking the scene whole, cancelling.
#include "recorder.h"
#include "test_world.h"

#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <chrono>

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;
using Outcome = AsyncLoadState::Outcome;

/// Notes in the journal when it is freed, so a test sees dormant objects go.
class Tracked : public Component {
public:
    // The scene text overwrites this through describe(); sceneOf() gives it the root's name, so
    // the entry written on freeing tells which root went.
    std::string label = "T";
    static void describe(TypeInfo<Tracked>& t) { t.field("label", &Tracked::label); }
    // Written from the destructor and not from onDestroy, because a dormant object is dropped
    // without lifecycle calls and its freeing is the one thing left to observe.
    ~Tracked() override { journal().push_back(label + ":freed"); }
};

// sceneOf() names Recorder, EarlyRecorder and Tracked in its text, so a world that loads its
// scenes needs all of these registered.
void registerTypes(TypeRegistry& types) {
    registerRecorders(types);
    types.add<Tracked>("Tracked");
}

/// A scene of `roots` roots "<prefix>0".. each with a recorder labelled like the root; the
/// first root refers to the last, and the last root's recorder wakes early.
std::string sceneOf(const std::string& prefix, int roots) {
    // Besides its components a root gets one child named "<root>c". Children do not count in the
    // budget or the progress, which the tests compute from the number of roots.
    std::string objects;
    for (int i = 0; i < roots; ++i) {
        std::string name = prefix + std::to_string(i);
        // With a single root the first is also the last: it gets the EarlyRecorder and no
        // reference.
        bool last = i == roots - 1;
        std::string fields = R"("label": ")" + name + "\"";
        // The reference points forward. With five roots built one a frame, L0 names L4 four frames
        // before L4 exists, so it can be resolved only when the whole scene is there.
        if (i == 0 && roots > 1)
            fields +=
                R"(, "other": "@/)" + prefix + std::to_string(roots - 1) + R"(:EarlyRecorder")";
        objects += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "components": {")" +
                   (last ? "EarlyRecorder" : "Recorder") + R"(": {)" + fields +
                   R"(}, "Tracked": {"label": ")" + name + R"("}}, "children": [{"name": ")" +
                   name + R"(c"}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

class AsyncLoadTest : public testing::Test {
protected:
    // The journal is shared between tests, so it is emptied first. The listener hangs on an object
    // that outlives single loads and would record a "loaded:" line if an additive load were ever
    // reported.
    void SetUp() override {
        journal().clear();
        GameObject& keeper = tw.world().createObject("Keeper");
        tw.world().dontDestroyOnLoad(keeper);
        scenes().addSceneLoadedListener(
            keeper, [](const std::string& name, int) { journal().push_back("loaded:" + name); });
    }
    SceneManager& scenes() { return tw.world().scenes(); }
    // Registering a name again replaces its text, which lets a test reuse "L" with another number
    // of roots.
    AsyncLoad request(const std::string& name, int roots) {
        scenes().registerSource(name, sceneOf(name, roots));
        return scenes().loadSceneAdditiveAsync(name);
    }
    TestWorld tw{registerTypes};
};

// Until the last root is built a load shows nothing but progress: no calls, no scene by that name,
// no objects to find. Then the scene appears and wakes in one frame.
TEST_F(AsyncLoadTest, RootBudgetBuildsKRootsPerFrameAndWakesTheSceneWhole) {
    struct Case {
        int roots, perFrame;
    };
    for (Case c : {Case{5, 1}, Case{5, 2}, Case{6, 3}, Case{1, 4}}) {
        SCOPED_TRACE(testing::Message() << c.roots << " roots, " << c.perFrame << " a frame");
        journal().clear();
        scenes().setLoadRootBudget(c.perFrame);
        AsyncLoad load = request("L", c.roots);
        EXPECT_EQ(load.progress(), 0.f);
        EXPECT_EQ(scenes().additiveLoadProgress(), 0.f);
        // Division rounded up: 5 roots at 2 a frame give (5 + 2 - 1) / 2 = 3 frames, with progress
        // 2/5, 4/5 and then 1. The loop below checks the frames before the last; for 1 root at 4 a
        // frame it does not run.
        int frames = (c.roots + c.perFrame - 1) / c.perFrame;
        for (int f = 1; f < frames; ++f) {
            tw.step();
            float expected = static_cast<float>(f * c.perFrame) / static_cast<float>(c.roots);
            EXPECT_FLOAT_EQ(load.progress(), expected) << "frame " << f;
            EXPECT_FLOAT_EQ(scenes().additiveLoadProgress(), expected) << "frame " << f;
            EXPECT_FALSE(load.isDone());
            // The streamed message is evaluated only when the check fails, so journal()[0] is not
            // read from an empty journal.
            EXPECT_TRUE(journal().empty()) << "dormant objects had calls: " << journal()[0];
            EXPECT_EQ(scenes().getSceneByName("L"), nullptr);
            EXPECT_TRUE(tw.world().findObjectsOfType<Recorder>(true).empty());
        }
        tw.step();
        EXPECT_EQ(load.progress(), 1.f);
        EXPECT_TRUE(load.succeeded());
        EXPECT_EQ(scenes().additiveLoadProgress(), 1.f);
        EXPECT_FALSE(scenes().additiveLoadsPending());
        ASSERT_NE(scenes().getSceneByName("L"), nullptr);
        // The early recorder of the last root wakes first: priority holds across the scene.
        std::string last = "L" + std::to_string(c.roots - 1);
        Calls awakes = journalWith(":awake");
        ASSERT_EQ(awakes.size(), static_cast<std::size_t>(c.roots));
        EXPECT_EQ(awakes.front(), last + ":awake");
        // Guards the index in the next line. With 5 roots, entries 0 to 4 are the awakes and entry
        // 5 must be L4's onEnable, so no object is enabled before all are awake.
        ASSERT_GT(journal().size(), awakes.size());
        EXPECT_EQ(journal()[awakes.size()], last + ":onEnable");
        EXPECT_TRUE(journalWith("loaded:").empty());
        // A lookup by Recorder also finds an EarlyRecorder, which is what the last root carries.
        Recorder* first = tw.find("L0")->getComponent<Recorder>();
        if (c.roots > 1) {
            EXPECT_EQ(first->other.get(), tw.find(last)->getComponent<Recorder>());
        }
        EXPECT_NE(tw.find("L0/L0c"), nullptr);
        // Clears the name "L" for the next case; the unload takes effect in the step that follows.
        scenes().unloadSceneAsync("L");
        tw.step();
    }
}

// The budget of 2 belongs to the frame, not to a load. Frame 1 builds A0 and A1, frame 2 builds A2
// and B0, frame 3 builds B1.
TEST_F(AsyncLoadTest, TwoLoadsGoInRequestOrderAndShareOneProgress) {
    scenes().setLoadRootBudget(2);
    AsyncLoad a = request("A", 3);
    AsyncLoad b = request("B", 2);
    EXPECT_TRUE(scenes().additiveLoadsPending());
    tw.step();
    EXPECT_FLOAT_EQ(a.progress(), 2.f / 3.f);
    EXPECT_EQ(b.progress(), 0.f);
    // The shared figure counts roots over both loads: 2 built out of 3 + 2.
    EXPECT_FLOAT_EQ(scenes().additiveLoadProgress(), 2.f / 5.f);
    tw.step();  // A's last root, A wakes, then B's first root in the same frame
    EXPECT_TRUE(a.succeeded());
    EXPECT_FLOAT_EQ(b.progress(), 0.5f);
    // A is finished but its roots stay in the sum while B is pending: 3 + 1 out of 5. Dropping
    // them would make a progress bar jump back.
    EXPECT_FLOAT_EQ(scenes().additiveLoadProgress(), 4.f / 5.f);
    EXPECT_EQ(journalWith("B"), Calls{});
    tw.step();
    EXPECT_TRUE(b.succeeded());
    EXPECT_EQ(scenes().additiveLoadProgress(), 1.f);
    ASSERT_EQ(scenes().loadedScenes().size(), 3u);  // after the keeper's "Untitled"
    EXPECT_EQ(scenes().loadedScenes()[1]->name(), "A");
    EXPECT_EQ(scenes().loadedScenes()[2]->name(), "B");
    EXPECT_TRUE(journalWith("loaded:").empty());
}

TEST_F(AsyncLoadTest, SingleLoadOrUnloadCancelsAPendingLoadAndFreesItsDormantObjects) {
    // A single load cancels at the start of the frame, an unload at its end (after one more
    // root was built).
    struct Case {
        bool bySingleLoad;
        Calls freed;
    };
    const Case cases[] = {{true, {"A0:freed", "A1:freed"}},
                          {false, {"A0:freed", "A1:freed", "A2:freed"}}};
    const char* single =
        R"({"objects": [{"name": "S", "components": {"Tracked": {"label": "S"}}}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bySingleLoad ? "single load" : "unload");
        tw.loadScene("S", single);
        tw.step();
        // Both cases run in the same world, so the frees of A from the first case must not be
        // counted in the second.
        journal().clear();
        scenes().setLoadRootBudget(1);
        AsyncLoad load = request("A", 5);
        // Two frames at one root each leave A0 and A1 dormant and three roots unbuilt.
        tw.step(2);
        if (c.bySingleLoad) {
            tw.loadScene("S", single);
            request("Later", 1);  // requested after the single load: goes on
        } else {
            scenes().unloadSceneAsync("A");
        }
        tw.step();
        // Dormant objects go without a call; the roots not yet built never existed.
        EXPECT_EQ(journalWith("A"), c.freed);
        EXPECT_EQ(load.outcome(), Outcome::Cancelled);
        EXPECT_TRUE(load.isDone());
        // Progress stays where the load stopped, 2/5 or 3/5. A cancelled load is done without
        // reaching 1, so isDone() alone does not mean success.
        EXPECT_FLOAT_EQ(load.progress(), static_cast<float>(c.freed.size()) / 5.f);
        EXPECT_EQ(scenes().getSceneByName("A"), nullptr);
        // One more frame shows that the cancelled load is not taken up again and nothing is freed
        // twice.
        tw.step();
        EXPECT_EQ(journalWith("A"), c.freed);
        EXPECT_EQ(tw.find("A0"), nullptr);
        EXPECT_FALSE(scenes().additiveLoadsPending());
        // In the second case Later0 must be gone, since that case began with a single load of S.
        EXPECT_EQ(tw.find("Later0") != nullptr, c.bySingleLoad);
    }
}

TEST_F(AsyncLoadTest, AWorldShutDownMidLoadFreesTheDormantObjects) {
    // Declared outside the block so that the handle outlives the world and its outcome can still
    // be read afterwards.
    AsyncLoad load;
    {
        TestWorld w{registerTypes};
        w.world().scenes().setLoadRootBudget(1);
        w.world().scenes().registerSource("A", sceneOf("A", 3));
        load = w.world().scenes().loadSceneAdditiveAsync("A");
        // One frame at a budget of one root builds A0 alone, hence the single entry expected
        // below.
        w.step();
    }
    EXPECT_EQ(journal(), (Calls{"A0:freed"}));
    EXPECT_EQ(load.outcome(), Outcome::Cancelled);
}

// A scene that parses but lists no objects counts as loaded, while a missing or unparsable one
// fails and leaves no scene behind.
TEST_F(AsyncLoadTest, MissingBrokenAndEmptyScenesEndAtOnce) {
    struct Case {
        const char* name;
        const char* json;  // null: not registered
        Outcome outcome;
        float progress;
    };
    const Case cases[] = {
        {"Missing", nullptr, Outcome::Failed, 0.f},
        {"Broken", R"({"objects": [)", Outcome::Failed, 0.f},
        {"Empty", R"({"objects": []})", Outcome::Loaded, 1.f},
        {"NoList", R"({"things": []})", Outcome::Loaded, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.json) scenes().registerSource(c.name, c.json);
        AsyncLoad load = scenes().loadSceneAdditiveAsync(c.name);
        tw.step();
        EXPECT_EQ(load.outcome(), c.outcome);
        EXPECT_EQ(load.progress(), c.progress);
        EXPECT_EQ(scenes().getSceneByName(c.name) != nullptr, c.outcome == Outcome::Loaded);
        // With nothing pending the shared progress is 1, even after a failed load whose own
        // progress stays 0.
        EXPECT_EQ(scenes().additiveLoadProgress(), 1.f);
    }
    // A handle that never belonged to a load counts as done, so code that waits on it does not
    // wait forever.
    EXPECT_TRUE(AsyncLoad().isDone());
}

// A budget of zero is used up before any work starts. Building at least one root a frame
// regardless keeps the load moving: 1/3, 2/3, then done.
TEST_F(AsyncLoadTest, AnUnmeetableTimeBudgetStillBuildsOneRootAFrame) {
    scenes().setLoadTimeBudget(std::chrono::microseconds(0));
    AsyncLoad load = request("A", 3);
    tw.step();
    EXPECT_FLOAT_EQ(load.progress(), 1.f / 3.f);
    tw.step();
    EXPECT_FLOAT_EQ(load.progress(), 2.f / 3.f);
    tw.step();
    EXPECT_TRUE(load.succeeded());
}

}  // namespace
}  // namespace eng::test
