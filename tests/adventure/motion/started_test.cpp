// The movers that scene events start (through AnimController), the endless wobble and light
// breath, the UI reset at start-up and the data check of the motion pieces.
#include "adventure/motion/AnimController.h"
#include "adventure/motion/MotionChecks.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/uikit/rect_transform.h"
#include "motion_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fm::test {
namespace {

/// Starts the object's animation through the base class, as a scene event would.
void startThroughBase(MotionWorld& m, const std::string& object) {
    // The lookup by base type has to find the derived mover. A failed ASSERT in this helper leaves
    // only the helper, and the calling test runs on.
    auto* controller = m.object(object).getComponent<AnimController>();
    ASSERT_NE(controller, nullptr);
    controller->StartAnimation();
}

TEST(BackToInitPos, GlidesBackToItsStartingPoseAtItsSpeedWhateverTheTimeScale) {
    MotionWorld m;
    // A time scale of zero would freeze a Translation. Here it must make no difference.
    m.load(R"({"name": "Crate", "components": {"BackToInitPos": {"speed": 2}}}, )" +
           levelWithTimeScale(0));
    eng::Transform& crate = m.object("Crate").transform();
    // The crate is moved only after load(), whose frame has let it take the origin as its starting
    // pose. The pose set here is where the return begins.
    crate.setPositionAndRotation({4, 0, 0}, eng::math::euler(0, 90, 0));
    startThroughBase(m, "Crate");
    m.stepSeconds(0.25f);
    // Speed 2 means the whole way takes half a second, whatever the distance, so a quarter second
    // leaves 2 of the 4 units.
    EXPECT_NEAR(crate.position().x, 2, 0.3f) << "half way in a quarter second";
    m.stepSeconds(0.35f);
    // Compared exactly: the glide must end on the stored pose itself, not merely near it.
    EXPECT_EQ(crate.position(), eng::Vec3(0, 0, 0));
    EXPECT_LT(eng::math::angle(crate.rotation(), eng::math::identity()), 0.01f);
}

TEST(BackToInitPos, ARestartCancelsTheReturnUnderWay) {
    MotionWorld m;
    m.load(R"({"name": "Crate", "components": {"BackToInitPos": {"speed": 1}}})");
    eng::Transform& crate = m.object("Crate").transform();
    crate.setPosition({4, 0, 0});
    startThroughBase(m, "Crate");
    m.stepSeconds(0.3f);
    // The first return moves along x only and the second along z only. A first return still
    // running would pull x away from 0, which the loop checks in each frame.
    crate.setPosition({0, 0, -4});
    startThroughBase(m, "Crate");
    // Sixty frames are 1.2 s, a little more than the one second a return takes at speed 1.
    for (int frame = 0; frame < 60; ++frame) {
        m.step();
        ASSERT_NEAR(crate.position().x, 0, 1e-5) << "only the new return moves it, frame " << frame;
    }
    EXPECT_NEAR(crate.position().z, 0, 1e-5);
}

TEST(SmoothAppear, RisesEverSlowerToAmplitudeTimesAtanOfSpeedWithoutGravity) {
    MotionWorld m;
    m.load(R"({"name": "Ghost", "transform": {"position": [0, 2, 0]},
               "components": {"SphereCollider": {"radius": 0.2}, "Rigidbody": {},
                              "SmoothAppear": {"duration": 2}}})");
    m.component<eng::Rigidbody>("Ghost").setVelocity({0, 0, 0});  // at rest where it stands
    startThroughBase(m, "Ghost");
    // Read before any step, so gravity has to go off in StartAnimation() itself and not in a later
    // frame.
    EXPECT_FALSE(m.component<eng::Rigidbody>("Ghost").useGravity());
    const eng::Transform& ghost = m.object("Ghost").transform();
    m.stepSeconds(1);
    // Half of the two-second duration gives atan(0.5) ≈ 0.46, more than half of the final atan(1)
    // ≈ 0.79, hence the ever slower rise.
    EXPECT_NEAR(ghost.position().y, 2 + std::atan(0.5f), 0.03f);
    m.stepSeconds(1.2f);
    EXPECT_NEAR(ghost.position().y, 2 + std::atan(1.0f), 0.02f) << "π/4 above where it began";
    m.stepSeconds(1);
    EXPECT_NEAR(ghost.position().y, 2 + std::atan(1.0f), 0.02f) << "and it stays there";
}

TEST(SmoothAppear, ASceneEventNamingStartAnimationReachesIt) {
    MotionWorld m;
    // The event names the derived type and a method it shares with the other movers, so this
    // covers the lookup by name that startThroughBase() goes round.
    m.load(R"({"name": "Ghost", "components": {"SmoothAppear": {}}},
              {"name": "Cue", "components": {"OnStartEvent": {"onStart": [
                {"target": "@/Ghost:SmoothAppear", "component": "SmoothAppear",
                 "method": "StartAnimation"}]}}})");
    // No duration is given, so 1.2 s has to cover the default one. The ghost starts at height 0,
    // which makes y the rise itself.
    m.stepSeconds(1.2f);
    EXPECT_NEAR(m.object("Ghost").transform().position().y, std::atan(1.0f), 0.02f);
}

TEST(SmoothRotate, TurnsItsParentToTheSetOrientation) {
    struct Row {
        const char* parentField;
        const char* turned;
        const char* still;
    };
    // Without a "parent" field the object above Handle in the scene turns, which is Crank. With
    // the field the named Wheel turns instead. The field text brings its own trailing comma
    // because more fields follow it.
    for (const Row& r :
         {Row{"", "Crank", "Wheel"}, Row{R"("parent": "@/Wheel",)", "Wheel", "Crank"}}) {
        SCOPED_TRACE(std::string("turning ") + r.turned);
        MotionWorld m;
        m.load(std::string(R"({"name": "Wheel"},
                  {"name": "Crank", "children": [{"name": "Handle", "components": {"SmoothRotate": {)") +
               r.parentField + R"("finalOrientation": [0, 90, 0], "duration": 1}}}]})");
        startThroughBase(m, "Crank/Handle");
        m.stepSeconds(0.5f);
        EXPECT_NEAR(
            eng::math::angle(m.object(r.turned).transform().rotation(), eng::math::identity()), 45,
            4);
        m.stepSeconds(0.6f);
        EXPECT_LT(
            eng::math::angle(m.object(r.turned).transform().rotation(), eng::math::euler(0, 90, 0)),
            0.1f);
        // Exact equality, because the object that was not chosen must not be written at all.
        EXPECT_EQ(m.object(r.still).transform().rotation(), eng::math::identity());
    }
}

TEST(LivingIndicator, WobblesWithinItsAngleAboutItsOwnZAndComesBackToRest) {
    MotionWorld m;
    m.load(R"({"name": "Sign", "transform": {"rotation": [0, 60, 0]},
               "components": {"LivingIndicator": {"deltaAngle": 20}}})");
    const eng::Quat rest = eng::math::euler(0, 60, 0);
    float widest = 0;
    int returnsToRest = 0;
    bool away = false;
    for (int frame = 0; frame < 3000; ++frame) {
        m.step();
        const eng::Quat now = m.object("Sign").transform().rotation();
        const float off = eng::math::angle(now, rest);
        widest = std::max(widest, off);
        // Only roll: the forward axis keeps pointing where it did.
        ASSERT_LT(eng::math::angle(now * eng::math::forward(), rest * eng::math::forward()), 0.1f);
        // A return counts only after the sign has been more than 1° away, so the frames at rest
        // before the first wobble, or between two, add nothing.
        if (off > 1) away = true;
        if (away && off < 0.01f) {
            ++returnsToRest;
            away = false;
        }
    }
    // The swing back is measured from where the tip stopped, a step short of its angle, so it
    // may end a little beyond the opposite angle.
    EXPECT_GT(widest, 18);
    EXPECT_LT(widest, 24);
    EXPECT_GE(returnsToRest, 2) << "sixty seconds hold several wobbles";
}

TEST(LightVariation, BreathesBetweenItsMinimumAndMaximum) {
    MotionWorld m;
    m.load(R"({"name": "Torch", "components": {"Light": {"type": "Point"},
               "LightVariation": {"minLight": 1, "maxLight": 5, "speed": 1}}})");
    // The reference stays bound to the live component, so each read below sees the intensity of
    // the latest frame.
    const eng::Light& light = m.component<eng::Light>("Torch");
    struct Row {
        float at, intensity;
    };
    float now = 0;
    // At speed 1 the light takes one second from 1 up to 5 and one second back, with (1 + 5) / 2 =
    // 3 half way. The last row lies in the second cycle and shows that it repeats.
    for (const Row& r : {Row{0.5f, 3}, Row{1, 5}, Row{1.5f, 3}, Row{2, 1}, Row{2.5f, 3}}) {
        // The rows hold times since the start, so only the difference to the row before is
        // stepped.
        m.stepSeconds(r.at - now);
        now = r.at;
        EXPECT_NEAR(light.intensity, r.intensity, 0.25f) << "after " << r.at << " s";
    }
}

TEST(ResetPositionAtStartup, PlacesItsRectangleAndWhenAskedItsActiveChildren) {
    for (bool children : {false, true}) {
        SCOPED_TRACE(children ? "with children" : "alone");
        MotionWorld m;
        // No step follows: the single frame that load() runs must be enough for the reset.
        m.load(
            R"({"name": "Panel", "components": {"RectTransform": {"anchoredPosition": [100, 100]},
                   "ResetPositionAtStartup": {"_finalPosition": [5, -7], "_resetChildren": )" +
            std::string(children ? "true" : "false") + R"(}},
                   "children": [
                     {"name": "Shown", "components": {"RectTransform": {"anchoredPosition": [1, 1]}},
                      "children": [{"name": "Deep", "components": {"RectTransform": {"anchoredPosition": [2, 2]}}}]},
                     {"name": "Hidden", "active": false,
                      "components": {"RectTransform": {"anchoredPosition": [3, 3]}}}]})");
        // Paths are tried below Panel first. Panel is not found below itself, so its own name
        // falls through to the search of the whole world.
        auto anchored = [&](const std::string& path) {
            eng::Transform* t = m.object("Panel").transform().find(path);
            return t ? t->getComponent<eng::RectTransform>()->anchoredPosition
                     : m.object(path).getComponent<eng::RectTransform>()->anchoredPosition;
        };
        EXPECT_EQ(anchored("Panel"), eng::Vec2(5, -7));
        EXPECT_EQ(anchored("Shown"), children ? eng::Vec2(5, -7) : eng::Vec2(1, 1));
        // Deep is a child of a child and keeps its place in both runs, so the reset reaches direct
        // children only. Hidden, a direct child but inactive, keeps its place as well.
        EXPECT_EQ(anchored("Shown/Deep"), eng::Vec2(2, 2));
        EXPECT_EQ(anchored("Hidden"), eng::Vec2(3, 3));
    }
}

TEST(MotionChecks, ReportsPiecesThatCouldNeverDoTheirWork) {
    MotionWorld m;
    // Each child of Bad has one thing wrong, and the two speeds cover zero as well as a negative
    // value. Under Good, the Jar has its collider on a child, which must be enough to make it
    // hittable.
    m.load(R"({"name": "Bad", "children": [
        {"name": "StuckDoor", "components": {"Translation": {"_speed": 0, "_autoStart": false}}},
        {"name": "StuckTurn", "components": {"RotationAnimation": {"_speed": -1, "_autoStart": false}}},
        {"name": "Pendulum", "components": {"AutoSwing": {"speed": 0}}},
        {"name": "Invisible", "components": {"DestroyAfter": {"destroyTime": 100}}},
        {"name": "Dark", "components": {"LightVariation": {}}},
        {"name": "Unhittable", "components": {"HitAndDestroy": {}}}]},
      {"name": "Good", "children": [
        {"name": "Door", "components": {"Translation": {"_autoStart": false}}},
        {"name": "Jar", "components": {"HitAndDestroy": {}}, "children": [
          {"name": "Shell", "components": {"BoxCollider": {}}}]},
        {"name": "Torch", "components": {"Light": {}, "LightVariation": {}}}]})");
    std::vector<std::string> problems;
    checkMotionObjects(m.object("Bad"), "Test.scene.json", problems);
    // Problems are appended to the same list, so whatever Good adds would show in the total at the
    // end.
    checkMotionObjects(m.object("Good"), "Test.scene.json", problems);
    // Each text must occur in exactly one problem. Only the first row spells out the scene file
    // and the value, the others match a part of the message.
    for (const char* expected : {"Test.scene.json: Bad/StuckDoor: Translation with _speed 0",
                                 "Bad/StuckTurn: RotationAnimation", "Bad/Pendulum: AutoSwing",
                                 "Bad/Invisible: DestroyAfter without a MeshRenderer",
                                 "Bad/Dark: LightVariation without a Light",
                                 "Bad/Unhittable: HitAndDestroy without a collider"})
        EXPECT_EQ(std::count_if(
                      problems.begin(), problems.end(),
                      [&](const std::string& p) { return p.find(expected) != std::string::npos; }),
                  1)
            << expected;
    // Six texts found once each and six problems in all leave no room for a complaint about Good.
    EXPECT_EQ(problems.size(), 6u);
}

}  // namespace
}  // namespace fm::test
