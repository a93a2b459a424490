// Ray casts and sphere overlaps: filters, compound children, colliders moved by transform.
#include "physics_scene.h"

#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng::test {
namespace {

// Along +z from z = -1: the caster's own sphere, a trigger, a wall on layer 2, a wall on 0.
const char* kRange = R"({"objects": [
    {"name": "Caster", "components": {"SphereCollider": {"radius": 0.5}}},
    {"name": "Zone", "transform": {"position": [0, 0, 3]},
     "components": {"BoxCollider": {"isTrigger": true}}},
    {"name": "WallA", "layer": 2, "transform": {"position": [0, 0, 6]},
     "components": {"BoxCollider": {}}},
    {"name": "WallB", "transform": {"position": [0, 0, 9]}, "components": {"BoxCollider": {}}},
    {"name": "Crate", "transform": {"position": [5, 0, 0]},
     "components": {"Rigidbody": {"isKinematic": true}, "BoxCollider": {"size": [0.4, 0.4, 0.4]}},
     "children": [{"name": "Handle", "transform": {"position": [0, 1, 0]},
                   "components": {"SphereCollider": {"radius": 0.2}}}]}
]})";

struct RayCase {
    const char* name;
    bool ignoreCaster;
    bool ignoreTriggers;
    std::uint32_t layerMask;
    float maxDistance;
    const char* expected;  // "" for no hit
    // Measured from the ray's origin at z = -1 to the near surface, not to the collider's centre.
    float distance;
};

class Raycast : public testing::TestWithParam<RayCase> {};

TEST_P(Raycast, FindsTheFirstColliderTheFilterAccepts) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
    const RayCase& c = GetParam();
    QueryFilter f;
    // Null stands for ignoring no object.
    f.ignoreObject = c.ignoreCaster ? &s.get("Caster") : nullptr;
    f.ignoreTriggers = c.ignoreTriggers;
    f.layerMask = c.layerMask;
    RaycastHit hit;
    // The direction has length 2 on purpose. Distances must still come out in world units: the
    // caster's sphere is met at 0.5, not 0.25, and a limit of 3 must not reach the zone at 3.5.
    bool found = s.physics().raycast({0, 0, -1}, {0, 0, 2}, c.maxDistance, hit, f);
    ASSERT_EQ(found, std::string(c.expected) != "");
    if (!found) return;
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, -1 + c.distance, 1e-3f);
    // The normal points back towards the ray's origin, against its direction.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

// The near faces lie at z = -0.5, 2.5, 5.5 and 8.5, which from z = -1 gives 0.5, 3.5, 6.5 and 9.5.
// Each of the first four cases filters out one more collider and so reaches the next. The mask
// ~(1u << 2) drops layer 2, where WallA is.
INSTANTIATE_TEST_SUITE_P(
    Filters, Raycast,
    testing::Values(RayCase{"Everything", false, false, kAllLayers, 100, "Caster", 0.5f},
                    RayCase{"NotOwnColliders", true, false, kAllLayers, 100, "Zone", 3.5f},
                    RayCase{"NoTriggers", true, true, kAllLayers, 100, "WallA", 6.5f},
                    RayCase{"LayerMask", true, true, ~(1u << 2), 100, "WallB", 9.5f},
                    RayCase{"TooShort", true, false, kAllLayers, 3, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, NamesTheChildColliderItHitAndTheBodyItBelongsTo) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
    RaycastHit hit;
    // At y = 1 the ray passes over the crate's own box, whose top is at 0.2, and meets the handle.
    // The hit names the handle as its collider but the crate as its object, since the crate holds
    // the body.
    ASSERT_TRUE(s.physics().raycast({5, 1, -3}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Handle");
    EXPECT_EQ(hit.gameObject->name(), "Crate");
    EXPECT_EQ(hit.rigidbody, &s.component<Rigidbody>("Crate"));
}

// The body's own move after a step leaves its child's pose unread: a move of the child made
// then, and never read, still reaches the body's compound.
TEST(Raycast, SeesAChildColliderMovedOnAMovingBodyBeforeItsPoseWasRead) {
    PhysicsScene s;
    s.load(R"({"objects": [
        {"name": "Raft", "components": {"Rigidbody": {"useGravity": false},
                                        "BoxCollider": {"size": [0.4, 0.4, 0.4]}},
         "children": [{"name": "Mast", "transform": {"position": [0, 1, 0]},
                       "components": {"SphereCollider": {"radius": 0.2}}}]}]})");
    s.step();
    s.component<Rigidbody>("Raft").setVelocity({1, 0, 0});
    s.step(3);
    const float x = s.get("Raft").transform().position().x;
    // Guards the set-up: if the raft had not moved, the test would pass without trying a child on
    // a moving body.
    ASSERT_GT(x, 0.01f);
    // Nothing reads the mast's pose between the raft's motion and this write. Reading it here,
    // even for a check, would defeat the test.
    s.get("Mast").transform().setLocalPosition({0, 3, 0});
    s.step();
    const float moved = s.get("Raft").transform().position().x;
    RaycastHit hit;
    // The raft is still moving, so the ray comes down at its latest x. The mast's top should be at
    // 3 + 0.2; at its old height it would be met at 1.2.
    ASSERT_TRUE(s.physics().raycast({moved, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Mast");
    EXPECT_NEAR(hit.point.y, 3.2f, 1e-3f);
}

TEST(Raycast, SeesAStaticColliderWhereItsTransformMovedIt) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
    // The near face moves to z = 19.5, which is 20.5 from the ray's origin. The step that follows
    // comes before the query, so the test asks for the new place after a step and not at once.
    s.get("WallB").transform().setPosition({0, 0, 20});
    s.step();
    QueryFilter f;
    f.ignoreObject = &s.get("Caster");
    f.ignoreTriggers = true;
    f.layerMask = ~(1u << 2);
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0, 0, -1}, {0, 0, 1}, 100, hit, f));
    EXPECT_NEAR(hit.distance, 20.5f, 1e-3f);
}

TEST(Raycast, AColliderReparentedOntoAKinematicBodyRidesWithIt) {
    PhysicsScene s;
    s.load(R"({"objects": [
        {"name": "Cart", "components": {"Rigidbody": {"isKinematic": true}, "BoxCollider": {}}},
        {"name": "Pin", "transform": {"position": [0, 2, 0]},
         "components": {"SphereCollider": {"radius": 0.2}}}]})");
    s.step();
    GameObject& cart = s.get("Cart");
    // The pin was a static collider of its own until now. From here it has to count as part of the
    // cart's body, which the check of hit.rigidbody confirms.
    s.get("Pin").transform().setParent(&cart.transform());
    for (int i = 0; i < 10; ++i) {
        cart.transform().translate({0.5f, 0, 0});
        s.step();
    }
    RaycastHit hit;
    // Ten moves of 0.5 bring the cart to x = 5. The pin rides above it with its top at 2 + 0.2, so
    // the downward ray meets it before the cart.
    ASSERT_TRUE(s.physics().raycast({5, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pin");
    EXPECT_EQ(hit.rigidbody, &s.component<Rigidbody>("Cart"));
    EXPECT_NEAR(hit.point.y, 2.2f, 1e-3f);
    // Nothing may be left at the starting place, neither the pin nor the cart's own box.
    EXPECT_FALSE(s.physics().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
}

// A kinematic cart moves 5 m along +x after a change of hierarchy, towards a trigger gate at
// the height of a pin. Only a pin the cart owns is reported at the gate: a static collider
// moved by its transform meets no static trigger.
struct OwnerCase {
    const char* name;
    const char* pinParent;  // before the first step
    const char* change;     // re-parented after it
    const char* newParent;  // "" for a root
    float pinX;             // where the pin ends
    bool owned;             // the pin ends as part of the cart
};

class ColliderOwner : public testing::TestWithParam<OwnerCase> {};

// Ownership is tested in two ways: by where the pin ends up, and by whether the gate hears it. The
// pin gets its first parent, a step lets physics take that in, and then the hierarchy changes at
// the pin, at the cart or at an object above the pin.
TEST_P(ColliderOwner, FollowsTheHierarchyAboveTheCollider) {
    const OwnerCase& c = GetParam();
    PhysicsScene s;
    s.load(R"({"objects": [
        {"name": "Rig", "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]},
        {"name": "Holder"},
        {"name": "Cart", "components": {"Rigidbody": {"isKinematic": true}, "BoxCollider": {}}},
        {"name": "Pin", "transform": {"position": [0, 2, 0]},
         "components": {"SphereCollider": {"radius": 0.2}}},
        {"name": "Gate", "transform": {"position": [5, 2, 0]},
         "components": {"BoxCollider": {"isTrigger": true}, "ContactLog": {"label": "gate"}}}]})");
    s.step();
    // Looked up before any move: names are paths from the roots.
    Transform& cart = s.get("Cart").transform();
    Transform& change = s.get(c.change).transform();
    // An empty name gives a null parent, which makes the object a root.
    Transform* parent = c.newParent == std::string() ? nullptr : &s.get(c.newParent).transform();
    s.get("Pin").transform().setParent(&s.get(c.pinParent).transform());
    // Without this step the first parent would be replaced before physics had run with it, and the
    // change of owner would go untested.
    s.step();
    change.setParent(parent);
    // A pin that rides along moves 0.5 per step and ends at the gate's centre, x = 5. A pin left
    // behind stays at x = 0, out of the gate's reach.
    for (int i = 0; i < 10; ++i) {
        cart.translate({0.5f, 0, 0});
        s.step();
    }
    RaycastHit hit;
    QueryFilter solid;
    // The gate's top is at 2.5 and the pin's at 2.2, so at x = 5 an unfiltered ray would meet the
    // gate first.
    solid.ignoreTriggers = true;
    ASSERT_TRUE(s.physics().raycast({c.pinX, 10, 0}, {0, -1, 0}, 20, hit, solid));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pin");
    bool reported = false;
    // The gate's log also hears about other colliders, so the entry has to name the pin itself.
    for (const Heard& h : heard())
        reported |= h.label == "gate" && h.kind == "enter" && h.otherCollider == "Pin";
    EXPECT_EQ(reported, c.owned);
}

// In the fourth case the cart itself goes under a static object and must keep its pin. In the last
// one the object that moves is two levels above the pin, so looking at the direct parent would not
// be enough.
INSTANTIATE_TEST_SUITE_P(
    Reparenting, ColliderOwner,
    testing::Values(OwnerCase{"AnAncestorMovedOntoTheBody", "Holder", "Holder", "Cart", 5, true},
                    OwnerCase{"TakenOffTheBody", "Cart", "Pin", "", 0, false},
                    OwnerCase{"MovedFromTheBodyToAStaticObject", "Cart", "Pin", "Holder", 0, false},
                    OwnerCase{"TheBodyMovedUnderAStaticObject", "Cart", "Cart", "Rig", 5, true},
                    OwnerCase{"AFarAncestorMovedOntoTheBody", "Rig/Arm/Hand", "Rig/Arm", "Cart", 5,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sphere's centre lies 0.5 from both the crate's and the handle's centre, so both colliders
// are inside while their one body must be listed once.
TEST(OverlapSphere, ListsEveryColliderInsideOnceAndEachBodyOnce) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
    std::vector<std::string> names;
    for (Collider* c : s.physics().overlapSphere({5, 0.5f, 0}, 1.0f))
        names.push_back(c->gameObject().name());
    // Sorted so that the test does not depend on the order in which the query lists colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Handle"}));

    auto bodies = s.physics().bodiesInSphere({5, 0.5f, 0}, 1.0f);
    EXPECT_EQ(bodies, std::vector<Rigidbody*>{&s.component<Rigidbody>("Crate")});

    QueryFilter noTriggers;
    noTriggers.ignoreTriggers = true;
    // This small sphere lies wholly within the trigger zone, so the same query gives one collider
    // or none depending on the trigger filter alone.
    EXPECT_EQ(s.physics().overlapSphere({0, 0, 3}, 0.2f).size(), 1u);
    EXPECT_TRUE(s.physics().overlapSphere({0, 0, 3}, 0.2f, noTriggers).empty());
}

struct ShapeCase {
    const char* name;
    const char* object;  // transform and one collider, centred on the origin
    float top;           // the height a ray straight down the y axis meets first
    float tolerance = 2e-3f;
};

class ShapeSizes : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeSizes, ShapeFieldsAndScaleGiveTheExpectedExtent) {
    PhysicsScene s;
    s.load(std::string(R"({"objects": [{"name": "Thing", )") + GetParam().object + "}]}");
    s.step();
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    // The ray starts at y = 10 and points straight down, so 10 minus the distance is the height of
    // the surface it met.
    EXPECT_NEAR(10 - hit.distance, GetParam().top, GetParam().tolerance);
}

// The expected tops show how the fields are read. A capsule's height runs from end to end, caps
// included, so 2 gives a top of 1, and 2 when y is scaled by 2. Lying along x, its top is its
// radius, 0.3. A default box is 1 m high, so a centre raised by 1 gives 1.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeSizes,
    testing::Values(
        ShapeCase{"Box", R"("components": {"BoxCollider": {"size": [1, 2, 1]}})", 1},
        ShapeCase{"BoxCenter", R"("components": {"BoxCollider": {"center": [0, 1, 0]}})", 1.5f},
        ShapeCase{"ScaledSphere", R"("transform": {"scale": [2, 2, 2]},
                  "components": {"SphereCollider": {"radius": 0.5}})",
                  1},
        ShapeCase{"Capsule", R"("components": {"CapsuleCollider": {"radius": 0.3, "height": 2}})",
                  1},
        ShapeCase{"StretchedCapsule", R"("transform": {"scale": [1, 2, 1]},
                  "components": {"CapsuleCollider": {"radius": 0.3, "height": 2}})",
                  2},
        ShapeCase{"LyingCapsule", R"("components": {"CapsuleCollider":
                  {"radius": 0.3, "height": 2, "direction": "X"}})",
                  0.3f},
        ShapeCase{"Mesh", R"("components": {"MeshCollider": {
                  "vertices": [[-1, 0.5, -0.5], [1, 0.5, -0.5], [1, 0.5, 1.5], [-1, 0.5, 1.5]],
                  "triangles": [0, 1, 2, 0, 2, 3]}})",
                  0.5f},
        ShapeCase{"ConvexMeshOnABody", R"("components": {"Rigidbody": {"isKinematic": true},
                  "MeshCollider": {"vertices": [[-1, 0, -1], [1, 0, -1], [0, 0, 1], [0, 0.8, 0]],
                                   "triangles": [0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3]}})",
                  0.8f, 0.015f}),  // a hull keeps a thin collision margin
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeSizes, AMeshWithBadIndicesIsReportedAndCollidesWithNothing) {
    // Created before the scene so that it is already listening whenever the warning is logged,
    // during loading or in the first step.
    log::Capture capture;
    PhysicsScene s;
    s.load(R"({"objects": [{"name": "Broken", "components": {"MeshCollider": {
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 7]}}}]})");
    s.step();
    RaycastHit hit;
    // Index 7 is out of range for three vertices. The ray goes through the triangle those vertices
    // would form with good indices, so a miss means that no shape was made in its place.
    EXPECT_FALSE(s.physics().raycast({0.2f, 5, 0.2f}, {0, -1, 0}, 10, hit));
    EXPECT_TRUE(capture.contains("MeshCollider on \"Broken\"", log::Level::Warning));
}

}  // namespace
}  // namespace eng::test
