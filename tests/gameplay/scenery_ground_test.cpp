// The scenery grounds: what arrows and feet touch is the surface that is drawn, wherever the
// ground is placed.
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

// Places one scenery ground at a time in a new world, away from the origin, and checks that its
// collider and its drawn mesh hold the same geometry. The collider sits on the ground object and
// the mesh on its "Relief" child, and the two are compared in local coordinates. Rays are then
// dropped through the physics world, starting from points shifted by the placement, to show that a
// hit lands on the drawn height.
TEST(SceneryGround, ItsColliderIsTheDrawnReliefAndRaysLandOnIt) {
    for (const char* name : {"SceneryMeadowGround", "SceneryForestGround", "SceneryCastleGround",
                             "SceneryCaveGround"}) {
        SCOPED_TRACE(name);
        GameplayWorld g;
        eng::registerRenderAssets(g.world());
        const eng::Vec3 placed{5, 0, 20};
        g.loadLevel(std::string(R"({"template": ")") + name +
                    R"(", "transform": {"position": [5, 0, 20]}})");
        eng::GameObject* ground = g.find(name);
        ASSERT_TRUE(ground);
        auto* collider = ground->getComponent<eng::MeshCollider>();
        eng::Transform* relief = ground->transform().find("Relief");
        ASSERT_TRUE(collider && relief);
        const eng::Mesh* drawn = relief->getComponent<eng::MeshRenderer>()->mesh.get();
        ASSERT_TRUE(drawn);

        ASSERT_EQ(collider->vertices().size(), drawn->positions.size());
        ASSERT_EQ(collider->triangles().size(), drawn->indices.size());
        for (std::size_t i = 0; i < drawn->positions.size(); ++i)
            ASSERT_LT(glm::length(collider->vertices()[i] - drawn->positions[i]), 1e-3f) << i;
        for (std::size_t i = 0; i < drawn->indices.size(); ++i)
            ASSERT_EQ(std::uint32_t(collider->triangles()[i]), drawn->indices[i]) << i;

        // The highest point inside the edges and a point of the level lane, dropped onto.
        eng::Vec3 top{0, -1, 0};
        // Vertices within one unit of the edge are skipped, so the ray does not come down on the
        // rim.
        for (eng::Vec3 p : drawn->positions)
            if (p.y > top.y && std::abs(p.x) < drawn->boundsMax.x - 1 &&
                std::abs(p.z) < drawn->boundsMax.z - 1)
                top = p;
        ASSERT_GT(top.y, 0.5f);
        for (eng::Vec3 p : {top, eng::Vec3(0, 0, 9)}) {
            eng::RaycastHit hit;
            // The ray runs from world height 20 down to -20. The ground is placed at height 0, so
            // the world y of the hit compares directly with the local p.y.
            const eng::Vec3 from = placed + eng::Vec3(p.x, 20, p.z);
            ASSERT_TRUE(
                g.world().subsystem<eng::PhysicsWorld>()->raycast(from, {0, -1, 0}, 40, hit));
            EXPECT_EQ(hit.gameObject, ground);
            EXPECT_NEAR(hit.point.y, p.y, 1e-3f) << "at " << p.x << ", " << p.z;
        }
    }
}

}  // namespace
}  // namespace fm::test
