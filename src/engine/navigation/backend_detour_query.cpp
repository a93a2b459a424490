// Path queries on a built mesh through Detour.
#include "engine/navigation/backend_detour.h"

#include <array>

namespace eng {

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    return impl_->polygons;
}
const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

// The search box reaches 2 units sideways and 4 up and down from p; beyond that the result is
// false.
bool NavMesh::nearestPoint(Vec3 p, Vec3& onMesh) const {
    return impl_->nearest(data(p), data(onMesh)) != 0;
}

int NavMesh::findPath(Vec3 from, Vec3 to, Vec3* corners, int maxCorners) const {
    // Caps the polygons on the route. A longer one comes back cut short and is treated as partial
    // below.
    constexpr int kMaxPolys = 256;
    std::array<dtPolyRef, kMaxPolys> polys{};
    Vec3 start, end;
    dtPolyRef startRef = impl_->nearest(data(from), data(start));
    dtPolyRef endRef = impl_->nearest(data(to), data(end));
    // Both ends must snap to a polygon, and 0 means that no path was found.
    if (!startRef || !endRef || maxCorners <= 0) return 0;
    int count = 0;
    dtNavMeshQuery& q = *impl_->query;
    if (dtStatusFailed(q.findPath(startRef, endRef, data(start), data(end), &impl_->filter,
                                  polys.data(), &count, kMaxPolys)) ||
        count == 0)
        return 0;
    // A partial path stops on its last polygon: aim at the closest point there.
    if (polys[count - 1] != endRef)
        q.closestPointOnPoly(polys[count - 1], data(to), data(end), nullptr);
    // Stays 0 if the straightening fails. Otherwise the first corner is the snapped start, and at
    // most maxCorners are written.
    int cornerCount = 0;
    q.findStraightPath(data(start), data(end), polys.data(), count, data(corners[0]), nullptr,
                       nullptr, &cornerCount, maxCorners);
    return cornerCount;
}

}  // namespace eng
