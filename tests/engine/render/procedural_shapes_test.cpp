// Seeded and parameterised procedural shapes: the names data files use, the sizes those names
// promise, and the same seed always giving the same mesh.
#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace eng {
namespace {

// Builds shapes from names with parameters, such as "Frustum:top=0.25,slices=8", or by calling the
// shape functions directly, then checks sizes, refusals, repeatability and surface normals. In a
// name, a colon ends the shape and commas separate key=value pairs; byName returns null and fills
// the error string when it refuses one. The seeded shapes have to depend on their parameters
// alone, so equal names must give equal meshes. This helper's ASSERTs leave only the helper, so a
// calling test carries on after a failure here.
void expectUnitNormals(const Mesh& m) {
    ASSERT_EQ(m.normals.size(), m.positions.size());
    for (Vec3 n : m.normals)
        ASSERT_NEAR(glm::length(n), 1, 1e-3f);
}

// Compares floats exactly, with no tolerance, because the same seed must repeat the same values.
// Normals and uvs are not compared.
bool samePositions(const Mesh& a, const Mesh& b) {
    return a.positions == b.positions && a.indices == b.indices;
}

TEST(ProceduralShapes, NamesWithParametersGiveTheSizesTheyAskFor) {
    // The counts include the repeated seam column: 8 slices give 9 columns, so a sphere of 4
    // stacks has 9 * 5 = 45 vertices. A frustum with top=0 has one cap instead of two, 18 + 10 =
    // 28, and top=2 doubles the upper radius from 0.5 to 1, which widens the bounds. The slice
    // counts given are multiples of four, which puts vertices on both the x and z axes; with 6
    // slices one of the two would reach only 0.433.
    struct Case {
        const char* name;
        std::size_t vertices;  // 0: not pinned
        Vec3 min, max;
    } cases[] = {
        // A 4 x 4 grid of cells has 5 x 5 vertices; heights stay within the amplitude.
        {"Terrain:size=20,amplitude=2,cells=4,seed=3", 25, {-10, 0, -10}, {10, 2, 10}},
        {"Terrain:size=60,cells=30", 31 * 31, {-30, 0, -30}, {30, 1, 30}},
        // Side grid (slices + 1) x 2, plus two caps of slices + 2.
        {"Frustum:top=0.25,slices=8", 9 * 2 + 2 * 10, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {"Frustum:top=2", 0, {-1, 0, -1}, {1, 1, 1}},
        {"Frustum:top=0,slices=8", 9 * 2 + 10, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {"Cylinder:slices=8", 9 * 2 + 2 * 10, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Sphere:slices=8,stacks=4", 9 * 5, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Blob:seed=2,lump=0,slices=12,stacks=8",
         13 * 9,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::shared_ptr<Mesh> m = shapes::byName(c.name, &error);
        ASSERT_TRUE(m) << error;
        if (c.vertices) {
            EXPECT_EQ(m->positions.size(), c.vertices);
        }
        expectUnitNormals(*m);
        for (int k = 0; k < 3; ++k) {
            // No axis may go past its limits, but only x and z must also reach them. A terrain of
            // amplitude 2 may peak lower, yet its ground must still span -10 to 10.
            EXPECT_GE(m->boundsMin[k], c.min[k] - 0.01f);
            EXPECT_LE(m->boundsMax[k], c.max[k] + 0.01f);
            if (k == 1) continue;  // heights and lumps need not reach their limits
            EXPECT_NEAR(m->boundsMin[k], c.min[k], 0.01f);
            EXPECT_NEAR(m->boundsMax[k], c.max[k], 0.01f);
        }
    }
}

TEST(ProceduralShapes, WrongNamesAndParametersAreRefusedWithTheReason) {
    // The reason is a part of the message. A number has to fill its whole value, so 0.5x is
    // refused, and nan is refused although C's own number parsing accepts it. "Rock:," is refused
    // for the empty parameter before the comma.
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"Teapot", "no shape named \"Teapot\""},
        {"Rock:colour=3", "\"colour=3\" is not a parameter of Rock"},
        {"Rock:seed", "\"seed\" is not a parameter of Rock"},
        {"Rock:rough=lots", "expected a number"},
        {"Rock:rough=0.5x", "expected a number"},
        {"Rock:rough=nan", "expected a number"},
        {"Terrain:cells=100000", "outside"},
        {"Terrain:size=-4", "outside"},
        {"Box:size=2", "not a parameter of Box"},
        {"Rock:,", "\"\" is not a parameter of Rock"},
        {"Rock:=3", "\"=3\" is not a parameter of Rock"},
        {":seed=3", "no shape named \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(shapes::byName(c.name, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ProceduralShapes, TheSameSeedGivesTheSameMeshAndAnotherSeedAnother) {
    for (const char* shape : {"Rock", "Blob", "Terrain"}) {
        SCOPED_TRACE(shape);
        std::string base = shape;
        // a and b come from two requests with the same text, and c differs only in its seed, so a
        // difference in c can come from nothing else.
        auto a = shapes::byName(base + ":seed=7"), b = shapes::byName(base + ":seed=7"),
             c = shapes::byName(base + ":seed=8");
        ASSERT_TRUE(a && b && c);
        EXPECT_TRUE(samePositions(*a, *b));
        EXPECT_FALSE(samePositions(*a, *c));
    }
}

TEST(ProceduralShapes, TerrainVerticesSitOnItsHeightAndTheLaneStaysLevel) {
    // Filled by position, so the values must follow the order of the struct's fields.
    const shapes::TerrainShape shape{50, 3, 25, 4, 6};
    const Mesh m = shapes::terrain(shape);
    float laneTop = 0, outsideTop = 0;
    for (Vec3 p : m.positions) {
        // terrainHeight has to agree with the mesh at every vertex, so that something placed by
        // the function stands on the ground that is drawn.
        ASSERT_NEAR(p.y, shapes::terrainHeight(shape, p.x, p.z), 1e-5f);
        // flat is measured from x = 0 to each side, and a vertex exactly on the edge still belongs
        // to the lane.
        if (std::abs(p.x) <= shape.flat)
            laneTop = std::max(laneTop, p.y);
        else
            outsideTop = std::max(outsideTop, p.y);
    }
    EXPECT_EQ(laneTop, 0) << "the lane matches a flat collider at y = 0";
    EXPECT_GT(outsideTop, 0.3f * shape.amplitude) << "beyond the lane the ground has relief";
    // Normals lean away from the slope between a vertex's neighbours along its row.
    const std::size_t row = std::size_t(shape.cells) + 1;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        ASSERT_GT(m.normals[i].y, 0);
        // The ends of a row lack a neighbour on one side: index i - 1 or i + 1 would be in another
        // row or outside the array.
        if (i % row == 0 || i % row == row - 1) continue;
        float before = m.positions[i].y - m.positions[i - 1].y,
              after = m.positions[i + 1].y - m.positions[i].y;
        // A product above 0 means the ground rises on both sides or falls on both; peaks and dips
        // have no certain lean. Nearly level spots are left out too, as the sign there says
        // little.
        if (before * after > 0 && std::abs(before + after) > 0.05f) {
            // With rises of 0.1 and 0.2 the sum is 0.3, so the normal must have a negative x,
            // leaning back down the slope.
            ASSERT_LT((before + after) * m.normals[i].x, 0) << "vertex " << i;
        }
    }
}

TEST(ProceduralShapes, RocksAreIrregularFacetedAndInsideTheUnitSphere) {
    const float rough = 0.4f;
    const Mesh m = shapes::rock(5, rough);
    expectUnitNormals(m);
    // Both start outside the range a vertex can have, so the first vertex replaces them.
    float nearest = 1, farthest = 0;
    for (Vec3 p : m.positions) {
        nearest = std::min(nearest, glm::length(p));
        farthest = std::max(farthest, glm::length(p));
    }
    EXPECT_LE(farthest, 0.5f + 1e-4f);
    // Roughness only cuts inwards from the radius of 0.5: with 0.4 the nearest vertex may be at
    // 0.5 * 0.6 = 0.3.
    EXPECT_GE(nearest, 0.5f * (1 - rough) - 1e-4f);
    EXPECT_GT(farthest - nearest, 0.05f) << "a rock is not a ball";
    // Faceted: every triangle carries its own face normal, facing outwards.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        Vec3 face = glm::normalize(glm::cross(b - a, c - a));
        // All three corners must carry this face's normal, so triangles facing different ways
        // cannot share vertices.
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(glm::dot(face, m.normals[m.indices[t + k]]), 1, 1e-3f);
        // a + b + c is three times the triangle's centre, and only its direction from the origin
        // matters here.
        ASSERT_GT(glm::dot(face, a + b + c), 0);
    }
}

TEST(ProceduralShapes, BlobNormalsFollowItsSurface) {
    // The grid must be fine, since an edge is a chord and leans away from the tangent plane by
    // half the angle it spans. On a plain sphere a step of 360 / 64 = 5.6 degrees gives a dot
    // product of about 0.05, far below the limit of 0.3.
    const Mesh m = shapes::blob(3, 0.5f, 96, 64);
    // Each normal is nearly perpendicular to the edges leaving its vertex.
    int bent = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            // The modulo takes the last corner back to the first, so all three edges of the
            // triangle are checked.
            Vec3 p = m.positions[m.indices[t + k]], q = m.positions[m.indices[t + (k + 1) % 3]];
            // Corners that meet at a pole give an edge with no length, which cannot be normalised.
            if (glm::length(q - p) < 1e-5f) continue;
            // 0.3 is the sine of about 17 degrees out of the tangent plane; abs covers edges that
            // rise as well as those that dip.
            if (std::abs(glm::dot(glm::normalize(q - p), m.normals[m.indices[t + k]])) > 0.3f)
                ++bent;
        }
    EXPECT_EQ(bent, 0);
}

}  // namespace
}  // namespace eng
