// An Animator in a scene: blends, triggers, layers, clip events, entry behaviours, and poses
// that lateUpdate edits cannot pile up on.
#include "engine/animation/animator.h"
#include "base/log.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animation_types.h"
#include "engine/scene/transform.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

/// Hears the "Footstep" clip event.
class StepListener final : public Component {
public:
    // The arguments in the order the events fired; a repeated event adds a repeated entry.
    std::vector<int> heard;
    void footstep(int which) { heard.push_back(which); }
    static void describe(TypeInfo<StepListener>& t) {
        // Clip events find the method by this string, so it must match the name used in the clip
        // file, not the C++ name.
        t.method("Footstep", &StepListener::footstep);
    }
};

/// Tilts the arm 10 degrees further from wherever it is, every lateUpdate.
class ArmTilter final : public Component {
public:
    void lateUpdate() override {
        Transform* arm = transform().find("Body/Arm");
        // Builds on the current rotation. Unless the animator writes the pose afresh each frame,
        // ten frames would add up to 100 degrees.
        arm->setLocalRotation(arm->localRotation() * math::euler(10, 0, 0));
    }
    static void describe(TypeInfo<ArmTilter>&) {}
};

// A state behaviour that checks what it is told on entry and counts the entries. It writes through
// a pointer into the RigScene, which has to outlive it.
struct Entries final : StateBehaviour {
    int* count;
    explicit Entries(int* c) : count(c) {}
    void onStateEnter(Animator& animator, const std::string& state, int layer) override {
        EXPECT_EQ(state, "Jump");
        EXPECT_EQ(layer, 0);
        // The behaviour is given the live animator, from which the other components on the same
        // object can be reached.
        EXPECT_TRUE(animator.getComponent<StepListener>() != nullptr);
        ++*count;
    }
};

// A hero with an animated body and arm, ready after one frame. The three pointers are borrowed
// from the loaded scene and last only as long as it does.
struct RigScene {
    // The component types are registered while the world is built, because loadScene looks up
    // "Animator", "StepListener" and "ArmTilter" by these names.
    test::TestWorld tw{[](TypeRegistry& t) {
        registerAnimationTypes(t);
        t.add<StepListener>("StepListener");
        t.add<ArmTilter>("ArmTilter");
    }};
    Animator* animator = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    int jumps = 0;

    explicit RigScene(const std::string& extraComponents = "") {
        // The controllers and the behaviour factory go in before the scene loads, since the scene
        // refers to the controller "Rig" by name.
        addAnimation(tw.world(), FM_TEST_FIXTURES_DIR "/animation/good/anim");
        // The factory captures this to reach jumps, so a RigScene has to stay where it was built.
        tw.world().subsystem<AnimationSystem>()->registerBehaviour(
            "CountEntries", [this] { return std::make_unique<Entries>(&jumps); });
        // extraComponents is spliced inside the "components" object after StepListener, so a
        // non-empty value must begin with a comma, as in , "ArmTilter": {}.
        tw.loadScene("Rig", R"({"objects": [{"name": "Hero",
            "components": {"Animator": {"controller": "Rig"}, "StepListener": {})" +
                                extraComponents + R"(},
            "children": [{"name": "Body", "transform": {"position": [0, 1, 0]},
                          "children": [{"name": "Arm", "transform": {"rotation": [0, 0, 5]}}]}]}]})");
        // One frame has already run when a test begins: Idle is playing and a lateUpdate has had
        // its first turn.
        tw.step();
        GameObject* hero = tw.find("Hero");
        animator = hero->getComponent<Animator>();
        body = hero->transform().find("Body");
        arm = hero->transform().find("Body/Arm");
    }
    // Euler angles may be reported from 0 to 360. deltaAngle makes them signed, so a yaw of 359.9
    // reads as -0.1 and stays near zero.
    float bodyYaw() const { return math::deltaAngle(0, body->localEulerAngles().y); }
    float armRoll() const { return math::deltaAngle(0, arm->localEulerAngles().z); }
};

TEST(Animator, BlendsFromOneStateToTheNextOverTheTransitionDuration) {
    RigScene s;
    ASSERT_TRUE(s.animator->isInState(0, "Idle"));
    EXPECT_NEAR(s.bodyYaw(), 0, 1e-3);
    s.animator->setFloat("Speed", 1);
    s.tw.step();  // the transition starts: weight 0
    EXPECT_TRUE(s.animator->isInTransition(0));
    s.tw.step(5);  // 0.1 s of a 0.2 s blend
    // Half the blend is done, so the yaw is half way from Idle's 0 to Walk's 90.
    EXPECT_NEAR(s.bodyYaw(), 45, 0.5);
    // Ten more frames of 0.02 s bring the total to 0.3 s, well past the 0.2 s blend.
    s.tw.step(10);
    EXPECT_FALSE(s.animator->isInTransition(0));
    EXPECT_TRUE(s.animator->isInState(0, "Walk"));
    EXPECT_NEAR(s.bodyYaw(), 90, 1e-3);
    // Position has no track in either clip: it stays at the bind pose throughout.
    EXPECT_EQ(s.body->localPosition(), Vec3(0, 1, 0));
}

TEST(Animator, TriggerFiresItsTransitionOnceAndIsConsumed) {
    RigScene s;
    s.animator->setTrigger("Jump");
    s.tw.step();
    EXPECT_TRUE(s.animator->isInState(0, "Jump"));
    EXPECT_EQ(s.jumps, 1);
    s.tw.step(5);
    EXPECT_GT(s.body->localPosition().y, 1.2f);  // the jump clip lifts the body
    s.tw.step(20);                               // past the clip's end (exit time 1)
    EXPECT_TRUE(s.animator->isInState(0, "Idle"));
    // Had the trigger stayed set, the return to Idle would have started a second jump and raised
    // this count.
    EXPECT_EQ(s.jumps, 1);
    EXPECT_EQ(s.body->localPosition(), Vec3(0, 1, 0));
    s.animator->setTrigger("Jump");
    s.tw.step();
    EXPECT_EQ(s.jumps, 2);
}

TEST(Animator, UpperLayerOverridesItsBonesByItsWeight) {
    RigScene s;
    s.animator->setFloat("Speed", 1);
    s.animator->setBool("Waving", true);
    // 0.4 s, long enough for the transitions on both layers to finish before the weights are
    // measured.
    s.tw.step(20);
    // The layer mixes from the arm's bind roll of 5 towards the clip's 80: 5 + 75 * 0.5 = 42.5.
    EXPECT_NEAR(s.armRoll(), 5 + (80 - 5) * 0.5f, 0.1);  // weight 0.5 from the file
    EXPECT_NEAR(s.bodyYaw(), 90, 1e-3);                  // the base layer's bones pass through
    // At full weight the clip's roll of 80 replaces the bind pose entirely.
    s.animator->setLayerWeight(1, 1);
    s.tw.step();
    EXPECT_NEAR(s.armRoll(), 80, 0.1);
    s.animator->setBool("Waving", false);
    s.tw.step();
    EXPECT_NEAR(s.armRoll(), 5, 0.1);  // back to the bind pose
}

TEST(Animator, ClipEventsCallTheNamedMethodEachTimeTheClipPassesThem) {
    RigScene s;
    s.animator->setFloat("Speed", 1);
    s.tw.step(51);  // one frame to start the transition, then 1 s of walking (two loops)
    auto* listener = s.animator->getComponent<StepListener>();
    // Walking for 1 s covers two loops of 0.5 s, and the event fires once in each with its
    // argument 7.
    EXPECT_EQ(listener->heard, (std::vector<int>{7, 7}));
}

TEST(Animator, LateUpdateEditsShowForTheirFrameWithoutAccumulating) {
    RigScene s(R"(, "ArmTilter": {})");
    // The constructor's frame has already tilted the arm once, so it stands 10 degrees from the
    // bind roll of 5.
    Quat first = s.arm->localRotation();
    EXPECT_NEAR(math::angle(first, math::euler(0, 0, 5)), 10, 0.01);
    s.tw.step(10);
    // After ten more frames the arm is still one tilt from the bind pose: each frame's edit starts
    // from a freshly written pose.
    EXPECT_NEAR(math::angle(s.arm->localRotation(), first), 0, 0.01);
}

TEST(Animator, DampedFloatApproachesItsTargetWithoutJumpingOrOvershooting) {
    RigScene s;
    // The last two arguments are the damping time and the time step. The smoothing happens inside
    // the call, so the value can be read back without stepping the world.
    s.animator->setFloat("Speed", 1, 0.1f, 0.02f);
    float afterOne = s.animator->getFloat("Speed");
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 0.5f);
    float last = afterOne;
    // Fifty calls of 0.02 s make 1 s, ten times the damping time, which brings the value within
    // 0.01 of its target.
    for (int i = 0; i < 50; ++i) {
        s.animator->setFloat("Speed", 1, 0.1f, 0.02f);
        float now = s.animator->getFloat("Speed");
        // Equality is allowed because the steps shrink towards nothing as the value settles.
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1.0f);
        last = now;
    }
    EXPECT_NEAR(last, 1.0f, 0.01f);
}

TEST(Animator, UnknownParameterNamesAreWarnedAboutOnce) {
    // Capturing starts before the scene is built, so the count of two also shows that loading the
    // rig warns about nothing.
    log::Capture logs;
    RigScene s;
    s.animator->setFloat("speed", 1);  // names are exact
    s.animator->setFloat("speed", 1);
    s.animator->setBool("Speed", true);  // a float, not a bool
    // The two "speed" calls share one warning; asking for "Speed" as a bool gives the other.
    EXPECT_EQ(logs.count(log::Level::Warning), 2);
    EXPECT_TRUE(logs.contains("no float parameter \"speed\""));
    EXPECT_TRUE(logs.contains("no bool parameter \"Speed\""));
    // Neither the misspelt name nor the call of the wrong type changed the real parameter.
    EXPECT_FLOAT_EQ(s.animator->getFloat("Speed"), 0.0f);
}

}  // namespace
}  // namespace eng
