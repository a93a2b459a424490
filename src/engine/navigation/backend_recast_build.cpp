// Builds a NavMesh with Recast: boxes are voxelised as solid columns, then the usual
// filter, region, contour and polygon passes turn the walkable tops into Detour data.
#include "engine/navigation/backend_detour.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace eng {

// Also what lets the path queries write their corners straight into Vec3 arrays.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Detour reads Vec3 arrays as float triples");

namespace {

// Recast objects must go back through the free function of their own type; the overloads let one
// deleter serve every RcPtr.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

rcConfig makeConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these limits in whole cells. Height and radius round up and climb rounds down,
    // so rounding never lets an agent through where it would not fit. With cellHeight 0.2, a
    // height of 1.9 becomes 10 cells and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: isolated regions under 4 cells are dropped, and those under 400
    // (20 x 20) are merged into neighbours where possible.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    // Detour accepts at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Grows lo and hi to take in the box, so callers start from an inverted range. Adding the absolute
// half axes gives the reach of a rotated box: (1,1,0), (-1,1,0) and (0,0,1) reach (2,2,1).
void boxBounds(const NavBox& b, Vec3& lo, Vec3& hi) {
    Vec3 reach = glm::abs(b.halfAxes[0]) + glm::abs(b.halfAxes[1]) + glm::abs(b.halfAxes[2]);
    lo = glm::min(lo, b.center - reach);
    hi = glm::max(hi, b.center + reach);
}

/// Height range where the vertical line through (x, z) is inside the box, and the axis whose
/// face is on top there; false if the line misses.
bool columnRange(const NavBox& b, float x, float z, float& y0, float& y1, int& topAxis) {
    // Starts with an unbounded line and cuts it down by the pair of faces on each axis; what is
    // left lies inside the box.
    y0 = -1e30f;
    y1 = 1e30f;
    topAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const Vec3& axis = b.halfAxes[i];
        float len2 = glm::dot(axis, axis);
        // A box without thickness along an axis counts as missed, which also avoids dividing by
        // zero.
        if (len2 <= 0) return false;
        // Distance along the axis, in units of the half extent: |d0 + y * k| <= 1.
        float d0 = glm::dot(Vec3(x, 0, z) - b.center, axis) / len2;
        float k = axis.y / len2;
        // The line runs parallel to these two faces: either it lies between them for every y and
        // they set no limit, or it misses the box.
        if (std::abs(k) < 1e-9f) {
            if (std::abs(d0) > 1) return false;
            continue;
        }
        // The heights where the line crosses the two faces. For an upright box with centre y 3 and
        // half height 2, d0 is -1.5 and k is 0.5, giving 1 and 5. A negative k swaps them, hence
        // the min and max.
        float a = (-1 - d0) / k, c = (1 - d0) / k;
        y0 = std::max(y0, std::min(a, c));
        // The line leaves the box through the face with the lowest upper crossing, so that axis is
        // the normal of the top.
        if (std::max(a, c) < y1) {
            y1 = std::max(a, c);
            topAxis = i;
        }
    }
    return y0 <= y1 && topAxis >= 0;
}

/// A face is flat enough to walk on when its normal is within the slope limit of straight up.
bool faceIsWalkable(Vec3 normal, float maxSlopeDegrees) {
    float len = glm::length(normal);
    // The absolute value is needed because the half axis of the top face may point down. The small
    // tolerance keeps a slope exactly at the limit walkable.
    return len > 0 &&
           std::abs(normal.y) / len >= std::cos(maxSlopeDegrees * math::kDeg2Rad) - 1e-6f;
}

void rasterizeBox(rcContext& ctx, rcHeightfield& hf, const NavBox& box, const rcConfig& cfg) {
    Vec3 lo(1e30f), hi(-1e30f);
    boxBounds(box, lo, hi);
    // Limits the loop to the cells under the bounding box, clamped to the grid.
    int x0 = std::max(0, static_cast<int>((lo.x - hf.bmin[0]) / hf.cs));
    int x1 = std::min(hf.width - 1, static_cast<int>((hi.x - hf.bmin[0]) / hf.cs));
    int z0 = std::max(0, static_cast<int>((lo.z - hf.bmin[2]) / hf.cs));
    int z1 = std::min(hf.height - 1, static_cast<int>((hi.z - hf.bmin[2]) / hf.cs));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // Each column is tested at the centre of its cell.
            float cx = hf.bmin[0] + (x + 0.5f) * hf.cs, cz = hf.bmin[2] + (z + 0.5f) * hf.cs;
            float y0, y1;
            int top;
            if (!columnRange(box, cx, cz, y0, y1, top)) continue;
            const bool flat = faceIsWalkable(box.halfAxes[top], cfg.walkableSlopeAngle);
            // A steep or unwalkable box still adds its span: it stays solid and blocks agents, but
            // its top cannot be walked on.
            const unsigned char area = box.walkable && flat ? RC_WALKABLE_AREA : RC_NULL_AREA;
            // The bottom rounds down and the top up, with at least one cell between them. With
            // cell height 0.2, a range of 0.5 to 1.1 above the grid floor becomes 2 to 6.
            int s0 = std::clamp(static_cast<int>(std::floor((y0 - hf.bmin[1]) / hf.ch)), 0,
                                RC_SPAN_MAX_HEIGHT);
            int s1 = std::clamp(static_cast<int>(std::ceil((y1 - hf.bmin[1]) / hf.ch)), s0 + 1,
                                RC_SPAN_MAX_HEIGHT);
            // Overlapping spans merge. When their tops are within walkableClimb of each other, the
            // walkable area wins over the null one.
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(s0),
                      static_cast<unsigned short>(s1), area, cfg.walkableClimb);
        }
}

// Needs the bounds and grid size already set in cfg. The solid heightfield is only an intermediate
// and is freed on return; chf carries the result.
bool voxelise(rcContext& ctx, const std::vector<NavBox>& boxes, rcConfig& cfg,
              RcPtr<rcCompactHeightfield>& chf) {
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    for (const NavBox& box : boxes)
        rasterizeBox(ctx, *hf, box, cfg);
    // This filter must come first: it makes low obstacles walkable where an agent can step onto
    // them, and the next two then remove ledges and spots without headroom, including ones it has
    // just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    chf.reset(rcAllocCompactHeightfield());
    // The order matters, and the first failure ends the chain. Erosion pulls the walkable area
    // back from walls and edges by the agent radius, the distance field is measured on what
    // remains, and the regions are grown from that field.
    return chf &&
           rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
           rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) &&
           rcBuildDistanceField(&ctx, *chf) &&
           rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

bool buildPolygons(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg,
                   RcPtr<rcPolyMesh>& pmesh, RcPtr<rcPolyMeshDetail>& dmesh) {
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    pmesh.reset(rcAllocPolyMesh());
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!contours || !pmesh || !dmesh) return false;
    if (!rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh))
        return false;
    // Recast leaves the flags at zero, and the query filter would skip every polygon without this.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;
    return true;
}

std::unique_ptr<NavMesh::Impl> makeDetour(const rcPolyMesh& pm, const rcPolyMeshDetail& dm,
                                          const NavBuildSettings& s, std::string& error) {
    // Zeroed, so the optional inputs not set below, such as off-mesh connections, stay empty.
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    // Detour takes these in world units, unlike the cell counts in rcConfig.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = pm.cs;
    p.ch = pm.ch;
    // The bounding volume tree speeds up the box search behind nearest().
    p.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &bytes, &size)) {
        error = "Detour could not pack the polygons (too many vertices?)";
        return nullptr;
    }
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    // On success DT_TILE_FREE_DATA hands the bytes to the mesh, which frees them with itself. On
    // failure they still belong to this function.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
        dtFree(bytes);
        error = "Detour rejected the mesh data";
        return nullptr;
    }
    // The query keeps a plain pointer to the mesh; Impl declares it after the mesh, so it is
    // destroyed first. The 2048 caps the nodes one search may use.
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), 2048))) {
        error = "Detour could not create a query";
        return nullptr;
    }
    impl->settings = s;
    impl->polygons = pm.npolys;
    return impl;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::build(const std::vector<NavBox>& boxes,
                                        const NavBuildSettings& settings, std::string& error) {
    // Also catches an empty list, so the bounds below are taken from at least one box.
    if (std::none_of(boxes.begin(), boxes.end(), [](const NavBox& b) { return b.walkable; })) {
        error = "no walkable geometry";
        return nullptr;
    }
    rcConfig cfg = makeConfig(settings);
    Vec3 lo(1e30f), hi(-1e30f);
    for (const NavBox& b : boxes)
        boxBounds(b, lo, hi);
    // Adds room for an agent standing on the highest box.
    hi.y += settings.agentHeight;
    rcVcopy(cfg.bmin, data(lo));
    rcVcopy(cfg.bmax, data(hi));
    // Derives width and height from the bounds and cell size, so it comes after both and before
    // voxelise().
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    RcPtr<rcCompactHeightfield> chf;
    RcPtr<rcPolyMesh> pmesh;
    RcPtr<rcPolyMeshDetail> dmesh;
    if (!voxelise(ctx, boxes, cfg, chf) || !buildPolygons(ctx, *chf, cfg, pmesh, dmesh)) {
        error = "Recast could not build the mesh";
        return nullptr;
    }
    // Recast can succeed and still leave no polygons, for example when erosion removes every
    // surface; this gives that case its own message.
    if (pmesh->npolys == 0) {
        error = "no area is wide and tall enough for an agent";
        return nullptr;
    }
    auto impl = makeDetour(*pmesh, *dmesh, settings, error);
    // On null, makeDetour has already set `error`. The Recast objects can be freed on return
    // because Detour packed its own copy of the data.
    return impl ? std::make_shared<NavMesh>(std::move(impl)) : nullptr;
}

}  // namespace eng
