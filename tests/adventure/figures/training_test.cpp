// The training components: the pop-up bools, the one-at-a-time reveal, the dummy's reactions
// and its single death, with and without a walker; the data checks of the figures.
#include "adventure/figures/DummyHitCounter.h"
#include "adventure/figures/FiguresChecks.h"
#include "adventure/figures/RandomAppear.h"
#include "adventure/figures/Training3TargetsController.h"
#include "adventure/figures/TrainingDummyController.h"
#include "adventure/figures/WayPoints.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "figures_world.h"
#include "gameplay/LevelParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace fm::test {
namespace {

// The three pop-up bools as one value, so a test can compare all sides in a single check and
// notice a side that moved when it should not have.
struct Bools {
    bool left, middle, right;
    bool operator==(const Bools&) const = default;
};

Bools bools(eng::Animator& a) {
    return {a.getBool("LeftUp"), a.getBool("MiddleUp"), a.getBool("RightUp")};
}

std::string popUps(bool autoStart) {
    return R"({"name": "PopUps", "components": {"Animator": {"controller": "TrainingPopUp"},
        "Training3TargetsController": {"autoStart": )" +
           std::string(autoStart ? "true" : "false") + R"(}},
        "children": [{"name": "Left"}, {"name": "Middle"}, {"name": "Right"}]})";
}

TEST(Training3Targets, RaisesAllThreeAfterTheStartDelayOnlyWhenAutoStarting) {
    for (bool autoStart : {true, false}) {
        FiguresWorld f;
        f.load(popUps(autoStart));
        auto& a = f.get<eng::Animator>("PopUps");
        // The two waits bracket the start delay: after 70 frames (1.4 s) nothing may be up, and 10
        // frames later (1.6 s) all three must be. Without autoStart the same times must show no
        // change.
        f.stepSeconds(1.4f);
        EXPECT_EQ(bools(a), (Bools{false, false, false})) << "auto " << autoStart;
        f.stepSeconds(0.2f);
        EXPECT_EQ(bools(a), (Bools{autoStart, autoStart, autoStart})) << "auto " << autoStart;
    }
}

TEST(Training3Targets, EachOperationMovesItsOwnSideOnly) {
    using C = Training3TargetsController;
    struct Row {
        const char* name;
        // Holds a pointer to a member function, which std::function calls with the controller as
        // its first argument: r.op(c) runs c.LeftUp() for the first row.
        std::function<void(C&)> op;
        Bools from, to;
    };
    const Bools down{false, false, false}, up{true, true, true};
    const Row rows[] = {
        {"LeftUp", &C::LeftUp, down, {true, false, false}},
        {"MiddleUp", &C::MiddleUp, down, {false, true, false}},
        {"RightUp", &C::RightUp, down, {false, false, true}},
        {"StartAll", &C::StartAll, down, up},
        {"LeftDown", &C::LeftDown, up, {false, true, true}},
        {"MiddleDown", &C::MiddleDown, up, {true, false, true}},
        {"RightDown", &C::RightDown, up, {true, true, false}},
    };
    for (const Row& r : rows) {
        FiguresWorld f;
        f.load(popUps(false));
        auto& c = f.get<C>("PopUps");
        auto& a = f.get<eng::Animator>("PopUps");
        // A fresh world starts with all sides down, so only the rows that lower a side need
        // preparing. Starting those from all up shows that the other two sides stay raised.
        if (r.from == up) c.StartAll();
        r.op(c);
        // No frame runs between the operation and this check, so the operations must set the bools
        // at once and not on the next update.
        EXPECT_EQ(bools(a), r.to) << r.name;
    }
    // The bools drive the state machine: a raised side stands in its Up state.
    FiguresWorld f;
    f.load(popUps(false));
    f.get<C>("PopUps").MiddleUp();
    // The state machine needs frames to follow the bools; a second leaves time for the transition
    // to finish.
    f.stepSeconds(1);
    auto& a = f.get<eng::Animator>("PopUps");
    // Each side has its own animator layer, with left on 0 and middle on 1. Layer 0 must still
    // rest in its down state while layer 1 has moved.
    EXPECT_EQ(a.currentStateName(0), "LeftDown");
    EXPECT_EQ(a.currentStateName(1), "MiddleUp");
}

// The targets hang under a TargetParent object beside a LevelParameters, so a test can check that
// the level still counts them while they are hidden. The first timed reveal is due after 2 s.
const char* kReveal = R"({"name": "Targets", "tag": "TargetParent", "children": [
      {"name": "T0", "components": {"SimpleTarget": {}}},
      {"name": "T1", "components": {"SimpleTarget": {}}},
      {"name": "T2", "components": {"SimpleTarget": {}}}]},
    {"name": "Level", "components": {"LevelParameters": {}}},
    {"name": "Reveal", "components": {"RandomAppear": {
      "targets": ["@/Targets/T0", "@/Targets/T1", "@/Targets/T2"], "firstDelay": 2}}})";

/// How many of the reveal's targets are showing (reached through its list: the scene's
/// lookups skip inactive objects).
int shown(FiguresWorld& f) {
    int n = 0;
    for (const eng::Ref<eng::GameObject>& t : f.get<RandomAppear>("Reveal").targets)
        n += t->activeSelf() ? 1 : 0;
    return n;
}

TEST(RandomAppear, HidesTheTargetsThatStillCountAndShowsOneAfterTheFirstDelay) {
    FiguresWorld f;
    f.load(kReveal);
    EXPECT_EQ(shown(f), 0);
    // All three are inactive by now, yet the level's count must include them.
    EXPECT_EQ(f.get<LevelParameters>("Level").NumberOfTarget(), 3);
    // 95 frames bring the clock to 1.9 s, just short of firstDelay, and the next 10 take it to 2.1
    // s. The first reveal must fall in between.
    f.stepSeconds(1.9f);
    EXPECT_EQ(shown(f), 0);
    f.stepSeconds(0.2f);
    EXPECT_EQ(shown(f), 1);
    EXPECT_EQ(f.get<RandomAppear>("Reveal").remainingTargets.size(), 2u);
}

TEST(RandomAppear, CalledBeyondTheTargetsRevealsEachOnceThenDoesNothing) {
    std::set<std::string> firsts;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        FiguresWorld f;
        // The seed is set before the scene loads, so that every draw made from the start of the
        // level on follows it.
        f.world().random().setSeed(seed);
        f.load(kReveal);
        auto& reveal = f.get<RandomAppear>("Reveal");
        std::set<std::string> order;
        for (int call = 0; call < 5; ++call) {
            const size_t before = reveal.remainingTargets.size();
            reveal.RevealNext();
            // Over the five calls the remaining list goes 2, 1, 0, 0, 0 and the number shown goes
            // 1, 2, 3, 3, 3. The size is unsigned, so the expected value is held at 0 and not
            // taken one below it.
            EXPECT_EQ(reveal.remainingTargets.size(), before > 0 ? before - 1 : 0);
            EXPECT_EQ(shown(f), std::min(call + 1, 3)) << "call " << call;
            // After the first call just one target is active, so the one found here is the seed's
            // first pick.
            if (call == 0)
                for (const eng::Ref<eng::GameObject>& t : reveal.targets)
                    if (t->activeSelf()) firsts.insert(t->name());
        }
        // Three seconds is past the firstDelay of 2, so the timer set at the start has run out on
        // an empty list.
        f.stepSeconds(3);  // the timed first reveal finds nothing left
        EXPECT_EQ(shown(f), 3);
    }
    EXPECT_GT(firsts.size(), 1u) << "the pick is random";
}

// The dummy's scene, with NavMeshAgent and WayPoints added only on request. Deaths counts how
// often OnDieEvent fires, and hitsToDie is 3 for the test that dies by counted hits.
std::string dummy(bool withWalker) {
    const std::string walker = withWalker ? R"(,
        "NavMeshAgent": {"acceleration": 50}, "WayPoints": {"Points": ["@/P0"]})"
                                          : "";
    return floorObject() + R"(, {"name": "P0", "transform": {"position": [5, 0, 0]}},
      {"name": "Deaths", "components": {"CallCounter": {}}},
      {"name": "Dummy", "components": {"Animator": {"controller": "DummyFigure"},
        "DummyHitCounter": {"hitsToDie": 3},
        "TrainingDummyController": {"OnDieEvent": [
          {"target": "@/Deaths:CallCounter", "component": "CallCounter", "method": "Call"}]})" +
           walker + R"(}, "children": [{"name": "Body", "children": [{"name": "Arms"}]}]})";
}

TEST(TrainingDummy, DiesOnceInvokingItsEventOnceAndStopsWalking) {
    FiguresWorld f;
    f.load(dummy(true));
    auto& d = f.get<TrainingDummyController>("Dummy");
    auto& walker = f.get<WayPoints>("Dummy");
    f.stepSeconds(1);
    ASSERT_TRUE(walker.isRunning) << "autoAnim starts the walk";
    d.Die();
    // The second call must change nothing: the event count below stays at 1.
    d.Die();
    EXPECT_EQ(f.get<CallCounter>("Deaths").calls, 1);
    EXPECT_TRUE(d.getIsDead());
    EXPECT_TRUE(walker.isDead);
    EXPECT_FALSE(walker.isRunning);
    // The walker is on its way to P0, 5 m off, when it dies. Walking on at 1 m/s for the next 3 s
    // would carry it about 3 m, far beyond the 0.3 m left for braking.
    const eng::Vec3 where = d.transform().position();
    f.stepSeconds(3);
    EXPECT_LT(glm::distance(d.transform().position(), where), 0.3f) << "braked, not walking on";
    EXPECT_EQ(f.get<eng::Animator>("Dummy").currentStateName(0), "Dead");
    // A hit on a dead dummy must not start a reaction that would lift it out of Dead.
    d.HitReact();
    f.stepSeconds(0.5f);
    EXPECT_EQ(f.get<eng::Animator>("Dummy").currentStateName(0), "Dead");
}

TEST(TrainingDummy, WithoutWayPointsStillReactsBothWaysAndDiesAtTheCountedHit) {
    FiguresWorld f;
    f.load(dummy(false));
    auto& d = f.get<TrainingDummyController>("Dummy");
    auto& a = f.get<eng::Animator>("Dummy");
    std::set<std::string> reactions;
    // The reaction is picked at random, so one round cannot show both. If the two were equally
    // likely, 16 rounds would miss one of them about once in 32768 runs.
    for (int i = 0; i < 16; ++i) {
        d.HitReact();
        // A tenth of a second is enough to enter the reaction and too short to finish it. The 1.2
        // s after that let it end, so that each round starts from Idle again.
        f.stepSeconds(0.1f);
        reactions.insert(a.currentStateName(0));
        f.stepSeconds(1.2f);
        EXPECT_EQ(a.currentStateName(0), "Idle");
    }
    EXPECT_EQ(reactions, (std::set<std::string>{"Attack", "Turn"}));

    auto& counter = f.get<DummyHitCounter>("Dummy");
    counter.CountHit();
    counter.CountHit();
    // Two hits are one short of hitsToDie, so the dummy still lives; the third has to kill it
    // through the counter, as the test never calls Die itself.
    EXPECT_FALSE(d.getIsDead());
    counter.CountHit();
    EXPECT_TRUE(d.getIsDead());
    EXPECT_EQ(f.get<CallCounter>("Deaths").calls, 1);
    f.stepSeconds(1);
    EXPECT_EQ(a.currentStateName(0), "Dead");
}

TEST(FiguresChecks, NameEachFigureThatCouldNotDoItsJob) {
    struct Row {
        const char* object;
        const char* problem;  // empty: none
    };
    const Row rows[] = {
        {R"({"name": "W", "components": {"WayPoints": {}}})", "WayPoints without a NavMeshAgent"},
        {R"({"name": "W", "components": {"NavMeshAgent": {}, "WayPoints": {}}})", ""},
        {R"({"name": "P", "components": {"Training3TargetsController": {}}})",
         "Training3TargetsController without an Animator"},
        {R"({"name": "D", "components": {"TrainingDummyController": {}}})",
         "TrainingDummyController without an Animator"},
        {R"({"name": "D", "components": {"Animator": {}, "TrainingDummyController": {},
             "DummyHitCounter": {}}})",
         ""},
        {R"({"name": "C", "components": {"DummyHitCounter": {}}})", "DummyHitCounter without"},
        {R"({"name": "S", "components": {"ReplaceModel": {}}})", "ReplaceModel without"},
    };
    for (const Row& r : rows) {
        FiguresWorld f;
        f.load(r.object);
        std::vector<std::string> problems;
        // The check takes one object of the level at a time and appends to the shared list, so the
        // list holds the problems of the whole scene afterwards.
        for (eng::GameObject* root : f.world().scenes().getSceneByName("Level_Test")->rootObjects())
            checkFiguresObjects(*root, "Level_Test", problems);
        if (*r.problem == 0) {
            // The message is built only when the expectation fails, so front() is never called on
            // an empty list.
            EXPECT_TRUE(problems.empty()) << r.object << ": " << problems.front();
        } else {
            // ASSERT ends the test here if the count is wrong, which keeps problems[0] below from
            // reading an empty list.
            ASSERT_EQ(problems.size(), 1u) << r.object;
            // A row may give just part of the message, such as "ReplaceModel without", so this
            // looks for the text anywhere in the problem.
            EXPECT_NE(problems[0].find(r.problem), std::string::npos) << problems[0];
        }
    }
}

}  // namespace
}  // namespace fm::test
