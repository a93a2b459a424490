// Ray casts and sphere overlaps: filters, compound children, colliders moved by transform.
#include "physics_scene.h"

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
    float distance;
};

class Raycast : public testing::TestWithParam<RayCase> {};

TEST_P(Raycast, FindsTheFirstColliderTheFilterAccepts) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
    const RayCase& c = GetParam();
    QueryFilter f;
    f.ignoreObject = c.ignoreCaster ? &s.get("Caster") : nullptr;
    f.ignoreTriggers = c.ignoreTriggers;
    f.layerMask = c.layerMask;
    RaycastHit hit;
    bool found = s.physics().raycast({0, 0, -1}, {0, 0, 2}, c.maxDistance, hit, f);
    ASSERT_EQ(found, std::string(c.expected) != "");
    if (!found) return;
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, -1 + c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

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
    ASSERT_TRUE(s.physics().raycast({5, 1, -3}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Handle");
    EXPECT_EQ(hit.gameObject->name(), "Crate");
    EXPECT_EQ(hit.rigidbody, &s.component<Rigidbody>("Crate"));
}

TEST(Raycast, SeesAStaticColliderWhereItsTransformMovedIt) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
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

TEST(OverlapSphere, ListsEveryColliderInsideOnceAndEachBodyOnce) {
    PhysicsScene s;
    s.load(kRange);
    s.step();
    std::vector<std::string> names;
    for (Collider* c : s.physics().overlapSphere({5, 0.5f, 0}, 1.0f))
        names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Handle"}));

    auto bodies = s.physics().bodiesInSphere({5, 0.5f, 0}, 1.0f);
    EXPECT_EQ(bodies, std::vector<Rigidbody*>{&s.component<Rigidbody>("Crate")});

    QueryFilter noTriggers;
    noTriggers.ignoreTriggers = true;
    EXPECT_EQ(s.physics().overlapSphere({0, 0, 3}, 0.2f).size(), 1u);
    EXPECT_TRUE(s.physics().overlapSphere({0, 0, 3}, 0.2f, noTriggers).empty());
}

}  // namespace
}  // namespace eng::test
