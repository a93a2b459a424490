// Bodies under physics: resting, continuous collision, force modes, explosions, bodies added
// and removed at run time, hinges.
#include "physics_scene.h"

#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng::test {
namespace {

// Half a metre down and one metre thick, so the top surface lies at y = 0.
const char* kFloor = R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]},
    "components": {"BoxCollider": {"size": [20, 1, 20]}}})";

TEST(Dynamics, AFallingBoxComesToRestOnTheFloor) {
    PhysicsScene s;
    s.load(std::string(R"({"objects": [)") + kFloor + R"(,
        {"name": "Box", "transform": {"position": [0, 3, 0]},
         "components": {"Rigidbody": {"mass": 2}, "BoxCollider": {}}}]})");
    // 150 steps of 0.02 s are 3 s. The 2.5 m drop takes about 0.7 s, which leaves the rest for
    // settling. A unit box then has its centre at 0.5.
    s.step(150);
    EXPECT_NEAR(s.get("Box").transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(s.component<Rigidbody>("Box").velocity()), 0.05f);
}

struct SweepCase {
    const char* detection;
    bool stopped;
};

class ThinWall : public testing::TestWithParam<SweepCase> {};

TEST_P(ThinWall, AFastThinBodyIsStoppedOnlyWithContinuousDetection) {
    PhysicsScene s;
    // 50 m/s is 1 m per step: the body's discrete positions straddle the 5 cm wall.
    s.load(std::string(R"({"objects": [
        {"name": "Wall", "transform": {"position": [0, 0, 5.5]},
         "components": {"BoxCollider": {"size": [4, 4, 0.05]}}},
        {"name": "Dart", "components": {
            "Rigidbody": {"useGravity": false, "collisionDetection": ")") +
           GetParam().detection + R"("},
            "SphereCollider": {"radius": 0.02}}}]})");
    s.step();
    s.component<Rigidbody>("Dart").setVelocity({0, 0, 50});
    // With nothing in the way the dart would be at z = 20 after these steps. The limits of 5.5 and
    // 10 therefore tell a stopped dart from one that passed, without depending on the exact
    // resting place.
    s.step(20);
    float z = s.get("Dart").transform().position().z;
    if (GetParam().stopped)
        EXPECT_LT(z, 5.5f);
    else
        EXPECT_GT(z, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Detection, ThinWall,
                         testing::Values(SweepCase{"Continuous", true},
                                         SweepCase{"Discrete", false}),
                         [](const auto& info) { return std::string(info.param.detection); });

// The sweep follows the body's origin, here a metre and a half beside its only collider: the
// origin's path crosses the wall though the collider's does not, and the body still stops.
// Nothing near the collider pairs it with the wall, so this is the sweep that the pairs
// alone would wrongly skip.
TEST(Dynamics, AFastBodyIsSweptAlongAPathOutsideItsOwnBounds) {
    // The wall reaches from x = -1 to 1. The origin flies along x = 0 and crosses it, while the
    // tip at x = 1.5 passes half a metre clear of its edge.
    PhysicsScene s;
    s.load(R"({"objects": [
        {"name": "Wall", "transform": {"position": [0, 0, 5.5]},
         "components": {"BoxCollider": {"size": [2, 2, 0.05]}}},
        {"name": "Dart", "components": {
            "Rigidbody": {"useGravity": false, "collisionDetection": "Continuous"}},
         "children": [{"name": "Tip", "transform": {"position": [1.5, 0, 0]},
                       "components": {"SphereCollider": {"radius": 0.02}}}]}]})");
    s.step();
    s.component<Rigidbody>("Dart").setVelocity({0, 0, 50});
    s.step(20);
    EXPECT_LT(s.get("Dart").transform().position().z, 5.5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expected;  // velocity after one step for 10 N-ish along x on a 2 kg body
};

class ForceModes : public testing::TestWithParam<ForceCase> {};

// Reads the velocity after the step that follows the call, then again three steps later. Gravity
// is off, so the force is the one thing that can change it.
TEST_P(ForceModes, OneCallChangesTheVelocityOnceAsTheModeSays) {
    PhysicsScene s;
    s.load(R"({"objects": [{"name": "Body", "components": {
        "Rigidbody": {"mass": 2, "useGravity": false}, "SphereCollider": {}}}]})");
    s.step();
    Rigidbody& rb = s.component<Rigidbody>("Body");
    rb.addForce({10, 0, 0}, GetParam().mode);
    s.step();
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-4f);
    // A force that stayed in effect would keep adding up: in the Force case 0.1 per step would
    // have become 0.4 by now.
    s.step(3);
    EXPECT_NEAR(rb.velocity().x, GetParam().expected, 1e-4f);
}

// Force: 10 * 0.02 / 2; Impulse: 10 / 2; VelocityChange: 10; Acceleration: 10 * 0.02.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                         ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange,
                                                   10.0f},
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected speed is 4 * (1 - distance / 10), with distances taken to the objects' positions
// and not to their surfaces: 3.2 for Near at 2 m, 2 for Crate at 5 m. No mass is given, and the
// figures rely on an impulse of 4 giving a speed of 4, as for a mass of 1.
TEST(Dynamics, AnExplosionPushesEachBodyOnceWithLinearFalloff) {
    PhysicsScene s;
    s.load(R"({"objects": [
        {"name": "Near", "transform": {"position": [2, 0, 0]},
         "components": {"Rigidbody": {"useGravity": false}, "SphereCollider": {"radius": 0.2}}},
        {"name": "Crate", "transform": {"position": [0, 0, 5]},
         "components": {"Rigidbody": {"useGravity": false}, "BoxCollider": {"size": [0.4, 0.4, 0.4]}},
         "children": [{"name": "Handle", "transform": {"position": [0, 0.3, 0]},
                       "components": {"SphereCollider": {"radius": 0.1}}}]},
        {"name": "Far", "transform": {"position": [12, 0, 0]},
         "components": {"Rigidbody": {"useGravity": false}, "SphereCollider": {"radius": 0.2}}}
    ]})");
    s.step();
    // Far sits 12 m out with a radius of 0.2, so the query leaves it out and it gets no call. The
    // crate has two colliders in range and must still be listed once, or it would be pushed twice.
    for (Rigidbody* rb : s.physics().bodiesInSphere({0, 0, 0}, 10))
        rb->addExplosionForce(4, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    // No step lies between the push and these checks, so an impulse has to show in velocity() at
    // once.
    EXPECT_NEAR(s.component<Rigidbody>("Near").velocity().x, 4 * (1 - 2 / 10.0f), 1e-4f);
    // Two colliders, one body: pushed once.
    EXPECT_NEAR(s.component<Rigidbody>("Crate").velocity().z, 4 * (1 - 5 / 10.0f), 1e-4f);
    EXPECT_EQ(s.component<Rigidbody>("Far").velocity(), Vec3(0, 0, 0));
}

TEST(Dynamics, ABodyAddedAtRunTimeCarriesItsChildCollidersAndLeavesThemStaticWhenRemoved) {
    PhysicsScene s;
    s.load(R"({"objects": [{"name": "Crate", "transform": {"position": [0, 5, 0]},
        "components": {"BoxCollider": {}},
        "children": [{"name": "Lid", "transform": {"position": [0, 0.7, 0]},
                      "components": {"SphereCollider": {"radius": 0.2}}}]}]})");
    // Without a Rigidbody the crate is a static collider, so gravity must leave it at y = 5.
    s.step(5);
    GameObject& crate = s.get("Crate");
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5);

    Rigidbody& rb = crate.addComponent<Rigidbody>();
    // Checked before any step: the new body has to claim the colliders below it as soon as it is
    // added.
    EXPECT_EQ(s.component<Collider>("Crate/Lid").attachedRigidbody(), &rb);
    // Half a second of free fall is about 1.2 m, well past the 0.5 m that the check asks for.
    s.step(25);
    float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 4.5f);

    s.tw.world().destroy(rb);
    // The height is read after this step, so any movement made while the body goes away is not
    // mistaken for later falling.
    s.step();
    float stopped = crate.transform().position().y;
    s.step(25);
    EXPECT_FLOAT_EQ(crate.transform().position().y, stopped);
    // The lid is a static collider again, where the body left it.
    RaycastHit hit;
    // The ray runs level with the lid's centre, 0.7 above the crate's. The crate's top is at 0.5,
    // so the ray passes over it and can meet just the lid.
    ASSERT_TRUE(s.physics().raycast({3, stopped + 0.7f, 0}, {-1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Lid");
    EXPECT_EQ(hit.rigidbody, nullptr);
}

struct UnlinkCase {
    const char* name;
    bool destroyAnchor;  // else the joint is switched off
};

class Hinge : public testing::TestWithParam<UnlinkCase> {};

// Bob starts level with the anchor and 2 m to its side. Its joint anchor of -2 along x lands on
// the anchor body's centre, and the z axis lets it swing in the xy plane like a pendulum 2 m long.
TEST_P(Hinge, KeepsTwoBodiesLinkedUntilTheJointOrTheOtherBodyGoes) {
    PhysicsScene s;
    s.load(R"({"objects": [
        {"name": "Anchor", "transform": {"position": [0, 5, 0]},
         "components": {"Rigidbody": {"isKinematic": true}, "BoxCollider": {"size": [0.2, 0.2, 0.2]}}},
        {"name": "Bob", "transform": {"position": [2, 5, 0]},
         "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.2},
                        "HingeJoint": {"connectedBody": "@/Anchor:Rigidbody",
                                       "anchor": [-2, 0, 0], "axis": [0, 0, 1]}}}]})");
    s.step();
    GameObject& bob = s.get("Bob");
    float lowest = 5;
    // The lowest point is tracked on each step because the pendulum may be anywhere on its arc
    // when the loop ends. The bottom of the arc is at 5 - 2 = 3, just under the 3.1 checked below.
    for (int i = 0; i < 100; ++i) {
        s.step();
        lowest = std::min(lowest, bob.transform().position().y);
    }
    HingeJoint& hinge = s.component<HingeJoint>("Bob");
    EXPECT_TRUE(hinge.isLinked());
    EXPECT_NEAR(glm::length(bob.transform().position() - Vec3(0, 5, 0)), 2, 0.05f);
    EXPECT_LT(lowest, 3.1f);  // it swung through the bottom of its arc

    // The joint sits on Bob, so the hinge reference stays valid whichever way the link is cut.
    if (GetParam().destroyAnchor)
        s.tw.world().destroy(s.get("Anchor"));
    else
        hinge.setEnabled(false);
    // The link is expected to be gone once a step has followed the change, not at the moment of
    // the call.
    s.step();
    EXPECT_FALSE(hinge.isLinked());
    // One second without support. A bob still held 2 m from the anchor's place could not get below
    // y = 3, so a height under 1 shows that it is free.
    s.step(50);
    // Free fall: neither held by the anchor nor pinned to the world in its place.
    EXPECT_LT(bob.transform().position().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Unlinking, Hinge,
                         testing::Values(UnlinkCase{"JointSwitchedOff", false},
                                         UnlinkCase{"AnchorDestroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test
