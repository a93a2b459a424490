// Mesh: triangle geometry the renderer draws; procedural shapes are made by procedural_mesh.h.
#pragma once

#include "base/maths.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Indexed triangles; a triangle (a, b, c) faces the side that sees it clockwise, which in the
/// game's left-handed space is the side cross(b - a, c - a) points to.
struct Mesh {
    static constexpr const char* kAssetKind = "mesh";

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};

    /// Set by the renderer when it uploaded the mesh; 0 until then.
    mutable std::uint32_t deviceHandle = 0;

    void recalculateBounds();
    /// Radius of the sphere around the bounds' centre that holds the whole mesh.
    float boundingRadius() const;
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace eng
