// An agent's corridor through Detour: placement, planning, corners and surface moves.
#include "engine/navigation/backend_detour.h"
#include "engine/navigation/nav_agent_motion.h"

#include <DetourPathCorridor.h>

#include <array>

namespace eng {

namespace {
// Sizes both the corridor and the buffer findPath fills, so a found path fits the corridor. A
// route through more polygons is cut at 256 and handled as a partial path.
constexpr int kMaxPathPolys = 256;
}

struct NavAgentMotion::Impl {
    dtPathCorridor corridor;
    // Receives the polygons from findPath until setCorridor copies them.
    std::array<dtPolyRef, kMaxPathPolys> scratch{};
    Impl() { corridor.init(kMaxPathPolys); }
};

NavAgentMotion::NavAgentMotion() : impl_(std::make_unique<Impl>()) {}
NavAgentMotion::~NavAgentMotion() = default;

// A null mesh_ is what marks the agent as unplaced. The corridor is left alone.
void NavAgentMotion::unplace() {
    mesh_.reset();
    hasPath_ = false;
}

bool NavAgentMotion::place(std::shared_ptr<const NavMesh> mesh, Vec3 p) {
    // Runs before the checks, so a failed placement also takes the agent off its former mesh.
    unplace();
    if (!mesh) return false;
    Vec3 on;
    dtPolyRef ref = mesh->impl().nearest(data(p), data(on));
    if (!ref) return false;
    // Starts at the snapped point on the mesh, not at p itself.
    impl_->corridor.reset(ref, data(on));
    mesh_ = std::move(mesh);
    return true;
}

bool NavAgentMotion::plan(Vec3 target) {
    // Cleared first, so each failure below leaves the agent without a path and corners() returns
    // 0.
    hasPath_ = false;
    if (!mesh_) return false;
    NavMesh::Impl& m = mesh_->impl();
    dtPathCorridor& c = impl_->corridor;
    Vec3 end;
    dtPolyRef endRef = m.nearest(data(target), data(end));
    if (!endRef) return false;
    // Start afresh from the polygon under the agent so old corridor polygons do not linger.
    c.reset(c.getFirstPoly(), c.getPos());
    int count = 0;
    if (dtStatusFailed(m.query->findPath(c.getFirstPoly(), endRef, c.getPos(), data(end), &m.filter,
                                         impl_->scratch.data(), &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // A partial path stops short: aim at the closest point of its last polygon.
    if (impl_->scratch[count - 1] != endRef)
        m.query->closestPointOnPoly(impl_->scratch[count - 1], data(end), data(end), nullptr);
    c.setCorridor(data(end), impl_->scratch.data(), count);
    hasPath_ = true;
    return true;
}

Vec3 NavAgentMotion::position() const {
    const float* p = impl_->corridor.getPos();
    return {p[0], p[1], p[2]};
}

int NavAgentMotion::corners(Vec3* out, int maxCorners) const {
    if (!mesh_ || !hasPath_) return 0;
    NavMesh::Impl& m = mesh_->impl();
    std::array<unsigned char, kMaxCorners> flags{};
    std::array<dtPolyRef, kMaxCorners> polys{};
    // flags and polys hold kMaxCorners entries, so a larger request is cut to that. `out` needs
    // room for the resulting count.
    if (maxCorners > kMaxCorners) maxCorners = kMaxCorners;
    return impl_->corridor.findCorners(data(out[0]), flags.data(), polys.data(), maxCorners,
                                       m.query.get(), &m.filter);
}

void NavAgentMotion::moveTo(Vec3 p) {
    if (!mesh_) return;
    NavMesh::Impl& m = mesh_->impl();
    // Detour slides the position along the walkable surface towards p and stops at its edges, so
    // the agent may end elsewhere; position() tells where.
    impl_->corridor.movePosition(data(p), m.query.get(), &m.filter);
}

}  // namespace eng
