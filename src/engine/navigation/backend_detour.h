// Detour objects behind NavMesh (private to the navigation backend files).
#pragma once

#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng {

/// Polygon flag every walkable polygon carries; Detour's default filter skips flag 0.
inline constexpr unsigned short kNavWalkFlag = 0x01;
/// Half size of the box searched for the nearest polygon around a point.
inline constexpr float kNavSearchExtents[3] = {2.0f, 4.0f, 2.0f};

struct NavMeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
    dtQueryFilter filter;
    NavBuildSettings settings;
    int polygons = 0;

    /// Nearest polygon and point to `p`; 0 when none is within the search box.
    dtPolyRef nearest(const float* p, float* onMesh) const {
        dtPolyRef ref = 0;
        query->findNearestPoly(p, kNavSearchExtents, &filter, &ref, onMesh);
        return ref;
    }
};

inline const float* data(const Vec3& v) {
    return &v.x;
}
inline float* data(Vec3& v) {
    return &v.x;
}

}  // namespace eng
