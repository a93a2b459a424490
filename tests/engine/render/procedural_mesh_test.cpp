// Procedural meshes: well-formed, facing outwards as the GL state expects, and the sizes the
// scenes are laid out with.
#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Builds procedural meshes and checks their raw arrays: positions, normals, uvs, indices and
// bounds. Shapes asked for by name come from shapes::byName as a shared pointer, null for an
// unknown name, while gridBox and bowLimb return a Mesh directly. The winding rule throughout is
// that cross(b - a, c - a) points to the side the normals point to. In this first test the size
// and index checks must come before the triangle loop, which indexes the arrays without checking.
TEST(ProceduralMesh, EveryShapeIsWellFormedAndWoundTowardsItsNormals) {
    for (const std::string& name : shapes::names()) {
        SCOPED_TRACE(name);
        std::shared_ptr<Mesh> m = shapes::byName(name);
        ASSERT_TRUE(m);
        ASSERT_GT(m->triangleCount(), 0u);
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        for (std::uint32_t i : m->indices)
            ASSERT_LT(i, m->positions.size());
        for (Vec3 n : m->normals)
            ASSERT_NEAR(glm::length(n), 1, 1e-3f);
        int wrong = 0;
        for (std::size_t t = 0; t < m->indices.size(); t += 3) {
            std::uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
            Vec3 face =
                glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
            // Where two corners meet at a pole the cross product is about zero, and the test below
            // would count the triangle as wrong.
            if (glm::length(face) < 1e-7f) continue;  // pole slivers
            // Summing the three normals gives the mean direction, which suits smooth shapes whose
            // corner normals differ. Counting instead of asserting reports how many triangles of
            // the shape are wrong.
            if (glm::dot(face, m->normals[a] + m->normals[b] + m->normals[c]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "triangles facing away from their normals";
    }
}

TEST(ProceduralMesh, ClosedShapesFaceOutwards) {
    // A fixed list, since the check suits only shapes whose surface faces away from their centre.
    // The inner wall of a torus faces its centre, and on a flat disc or plane the dot product is
    // 0.
    for (const char* name : {"Box", "Sphere", "Cylinder", "Cone", "Capsule", "Frustum", "Blob"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<Mesh> m = shapes::byName(name);
        const Vec3 centre = 0.5f * (m->boundsMin + m->boundsMax);
        for (std::size_t i = 0; i < m->positions.size(); ++i) {
            Vec3 out = m->positions[i] - centre;
            // A vertex at the centre has no outward direction to compare.
            if (glm::length(out) < 1e-4f) continue;
            ASSERT_GT(glm::dot(out, m->normals[i]), 0) << "vertex " << i;
        }
    }
}

TEST(ProceduralMesh, SizesMatchTheSceneConventions) {
    // Not all shapes are centred: Cylinder and Capsule reach from -1 to 1 in y, while Cone,
    // Frustum and Terrain stand on y = 0. Scene positions and scales rely on these extents.
    struct Case {
        const char* name;
        Vec3 min, max;
    } cases[] = {
        {"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Torus", {-0.65f, -0.15f, -0.65f}, {0.65f, 0.15f, 0.65f}},
        {"Disc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"Plane", {-5, 0, -5}, {5, 0, 5}},
        {"Frustum", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {"Terrain", {-20, 0, -20}, {20, 1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Mesh> m = shapes::byName(c.name);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->boundsMin[k], c.min[k], 0.01f);
            EXPECT_NEAR(m->boundsMax[k], c.max[k], 0.01f);
        }
    }
    EXPECT_EQ(shapes::byName("Teapot"), nullptr);
}

// The box cut into cells for per-vertex lighting must be the same cube: every vertex on the
// face its normal names, every triangle wound towards it, the faces whole, cut as asked.
TEST(ProceduralMesh, AGridBoxIsTheUnitBoxCutIntoTheCellsAskedFor) {
    // Different counts on each axis, so that mixing up two axes changes the result: 2 * 2 * (3 + 5
    // + 15) = 92 triangles.
    const Mesh m = shapes::gridBox({3, 1, 5});
    // Faces across x-y, y-z and x-z, two of each, two triangles per cell.
    EXPECT_EQ(m.triangleCount(), std::size_t(2 * 2 * (3 * 1 + 1 * 5 + 3 * 5)));
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i], n = m.normals[i];
        // On the +X face p.x is 0.5 and the normal is (1, 0, 0), so the product is 0.5. That alone
        // only puts the vertex in the face's plane; the limit on the coordinates keeps it within
        // the face.
        ASSERT_NEAR(glm::dot(p, n), 0.5f, 1e-5f) << "vertex " << i;
        ASSERT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-5f);
    }
    float area = 0;
    float longestX = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c = m.positions[m.indices[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::dot(face, m.normals[m.indices[t]]), 0) << "triangle " << t / 3;
        // Half the cross product's length is the triangle's area. Six faces of area 1 must add up
        // to 6, so a missing or doubled cell would show.
        area += 0.5f * glm::length(face);
        longestX = std::max({longestX, std::abs(b.x - a.x), std::abs(c.x - a.x)});
    }
    EXPECT_NEAR(area, 6, 1e-4f);
    EXPECT_NEAR(longestX, 1.f / 3, 1e-5f) << "three cells along x";
    // One cell per axis gives 2 * 2 * 3 = 12 triangles, the count of the plain box.
    EXPECT_EQ(shapes::gridBox({1, 1, 1}).triangleCount(), shapes::box().triangleCount());
}

TEST(ProceduralMesh, BowLimbRisesCurvesBackAndTapers) {
    Mesh limb = shapes::bowLimb();
    EXPECT_NEAR(limb.boundsMin.y, 0, 0.05f);
    EXPECT_NEAR(limb.boundsMax.y, 0.95f, 0.06f);
    // The tip has moved towards the string side (-Z) compared with the grip.
    float gripZ = 0, tipZ = 0, gripWidth = 0, tipWidth = 0;
    // Compares a thin slice at the grip with one at the tip, each 0.02 high. If no vertex fell in
    // the tip slice, tipZ would stay 0 and the check on it would fail.
    for (Vec3 p : limb.positions) {
        if (p.y < 0.02f)
            gripZ = std::min(gripZ, p.z), gripWidth = std::max(gripWidth, std::abs(p.x));
        if (p.y > limb.boundsMax.y - 0.02f)
            tipZ = std::min(tipZ, p.z), tipWidth = std::max(tipWidth, std::abs(p.x));
    }
    EXPECT_LT(tipZ, gripZ - 0.15f);
    // The grip has to be more than 1.8 times as wide as the tip, a taper of about half with some
    // tolerance.
    EXPECT_GT(gripWidth, 2 * tipWidth * 0.9f);
}

}  // namespace
}  // namespace eng
