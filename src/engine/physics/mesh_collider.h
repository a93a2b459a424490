// MeshCollider: a triangle mesh given as vertices and index triples. On a moving body, or when
// `convex` is set, its convex hull is used instead (moving concave meshes are not simulated).
#pragma once

#include "engine/physics/collider.h"

#include <vector>

namespace eng {

class MeshCollider : public Collider {
public:
    static void describe(TypeInfo<MeshCollider>& t);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    /// Replaces the mesh; `triangles` holds three vertex indices per triangle.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    void setConvex(bool convex);
    ShapeDesc shape() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace eng
