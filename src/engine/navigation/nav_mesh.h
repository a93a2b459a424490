// NavMesh: a walkable surface built from boxes, and the path queries agents and game code use.
#pragma once

#include "base/maths.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

/// An oriented box in world space: centre and three half-axes (each scaled by its half extent).
struct NavBox {
    Vec3 center{0, 0, 0};
    Vec3 halfAxes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
    bool walkable = true;
};

/// Voxel and agent sizes the mesh is built for, in metres and degrees.
struct NavBuildSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentRadius = 0.3f;
    float agentHeight = 1.0f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
};

/// Built once per scene; queries are not thread-safe (one query object per mesh).
class NavMesh {
public:
    struct Impl;

    /// Builds the mesh, or returns nullptr with `error` saying why.
    static std::shared_ptr<NavMesh> build(const std::vector<NavBox>& boxes,
                                          const NavBuildSettings& settings, std::string& error);
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The closest point on the mesh within a small search box around `p`.
    bool nearestPoint(Vec3 p, Vec3& onMesh) const;
    /// Corners of the shortest path (start and end included) into `corners`; returns their
    /// count, 0 when either end is off the mesh. A partial path ends as close as it can get.
    int findPath(Vec3 from, Vec3 to, Vec3* corners, int maxCorners) const;
    int polygonCount() const;
    const NavBuildSettings& settings() const;

    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
