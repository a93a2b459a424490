// Cost of navigation: one path query across a level with pillars, and building that level's mesh.
#include "engine/navigation/nav_mesh.h"

#include <benchmark/benchmark.h>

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

void BM_NavPathQuery(benchmark::State& state) {
    std::string error;
    auto mesh = NavMesh::build(level(), {}, error);
    if (!mesh) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-19, 19);
    std::vector<std::pair<Vec3, Vec3>> trips(256);
    for (auto& [from, to] : trips) {
        from = {coord(rng), 0, coord(rng)};
        to = {coord(rng), 0, coord(rng)};
    }
    Vec3 corners[64];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(mesh->findPath(from, to, corners, 64));
    }
    state.counters["polygons"] = mesh->polygonCount();
}
BENCHMARK(BM_NavPathQuery);

void BM_NavMeshBuild(benchmark::State& state) {
    auto boxes = level();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(NavMesh::build(boxes, {}, error));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
