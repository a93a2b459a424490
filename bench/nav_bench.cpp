// Cost of navigation: one path query across a level with pillars, and building that level's mesh;
// the query against the same calls made straight to Detour on the same mesh.
#include "engine/navigation/backend_detour.h"
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace eng;

NavBox box(Vec3 center, Vec3 size, bool walkable) {
    NavBox b;
    b.center = center;
    b.halfAxes[0] = {size.x / 2, 0, 0};
    b.halfAxes[1] = {0, size.y / 2, 0};
    b.halfAxes[2] = {0, 0, size.z / 2};
    b.walkable = walkable;
    return b;
}

/// A 40 m square room with a 6 x 6 grid of pillars and two long walls to walk around.
std::vector<NavBox> level() {
    std::vector<NavBox> boxes{box({0, -0.5f, 0}, {40, 1, 40}, true)};
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z)
            boxes.push_back(box({-15.0f + 6 * x, 1, -15.0f + 6 * z}, {1, 2, 1}, false));
    boxes.push_back(box({-5, 1, -3}, {24, 2, 0.4f}, false));
    boxes.push_back(box({5, 1, 3}, {24, 2, 0.4f}, false));
    return boxes;
}

using Trips = std::vector<std::pair<Vec3, Vec3>>;

/// The same 256 journeys between random points of the room for both query benchmarks.
Trips journeys() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-19, 19);
    Trips out(256);
    for (auto& [from, to] : out) {
        from = {coord(rng), 0, coord(rng)};
        to = {coord(rng), 0, coord(rng)};
    }
    return out;
}

std::shared_ptr<NavMesh> levelMesh(benchmark::State& state) {
    std::string error;
    auto mesh = NavMesh::build(level(), {}, error);
    if (!mesh) state.SkipWithError(error.c_str());
    return mesh;
}

void BM_NavPathQuery(benchmark::State& state) {
    auto mesh = levelMesh(state);
    if (!mesh) return;
    const Trips trips = journeys();
    Vec3 corners[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(mesh->findPath(from, to, corners, 64));
    }
    state.counters["polygons"] = mesh->polygonCount();
}
BENCHMARK(BM_NavPathQuery);

/// One query written against Detour alone: nearest polygons of both ends, the polygon corridor,
/// the partial path's end brought onto its last polygon, then the corners along the corridor;
/// the search box around each end is ours.
int bareFindPath(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* from,
                 const float* to, float* corners, int maxCorners) {
    std::array<dtPolyRef, 256> polys{};
    float start[3], end[3];
    dtPolyRef startRef = 0, endRef = 0;
    query.findNearestPoly(from, kNavSearchExtents, &filter, &startRef, start);
    query.findNearestPoly(to, kNavSearchExtents, &filter, &endRef, end);
    if (!startRef || !endRef) return 0;
    int count = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, start, end, &filter, polys.data(), &count,
                                      static_cast<int>(polys.size()))) ||
        count == 0)
        return 0;
    if (polys[count - 1] != endRef) query.closestPointOnPoly(polys[count - 1], to, end, nullptr);
    int cornerCount = 0;
    query.findStraightPath(start, end, polys.data(), count, corners, nullptr, nullptr, &cornerCount,
                           maxCorners);
    return cornerCount;
}

void BM_NavPathQuery_Bare(benchmark::State& state) {
    auto mesh = levelMesh(state);
    if (!mesh) return;
    // The Detour mesh ours built; the query object and filter are this benchmark's own.
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh->impl().mesh.get(), 2048))) {
        dtFreeNavMeshQuery(query);
        state.SkipWithError("Detour query init failed");
        return;
    }
    dtQueryFilter filter;
    const Trips trips = journeys();
    float corners[64 * 3];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(bareFindPath(*query, filter, &from.x, &to.x, corners, 64));
    }
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_NavPathQuery_Bare);

void BM_NavMeshBuild(benchmark::State& state) {
    auto boxes = level();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(NavMesh::build(boxes, {}, error));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
