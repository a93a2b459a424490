// Frame cost of the first level, headless (logic, physics, animation; no drawing), while
// arrows fly over it: twenty thrown over the range, and sheets of 20 to 2,000 high above it
// that fly apart or cross one another.
#include "app/type_lists.h"
#include "core/CoreServices.h"
#include "engine/animation/animation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "gameplay/ArrowManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct Level {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    std::vector<eng::Ref<eng::GameObject>> arrows;

    Level() {
        fm::registerAllTypes(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{FM_BENCH_DATA_DIR, 1, &types});
        fm::CoreServices::Config c;
        c.keys = fm::loadSaverKeys(std::filesystem::path(FM_BENCH_DATA_DIR) / "settings.json");
        world->addSubsystem(std::make_unique<fm::CoreServices>(std::move(c)));
        eng::addPhysicsWorld(*world);
        eng::addAnimation(*world);
        world->scenes().loadScene("Level_1");
        for (int i = 0; i < 100; ++i)
            world->step(0.02f);
    }
    /// Twenty arrows thrown high over the range, so all of them stay in flight for a while.
    void launch() {
        for (auto& a : arrows)
            if (a) world->destroy(*a);
        arrows.clear();
        eng::GameObject* proto = world->templates().get("ArrowSimple");
        for (int i = 0; i < 20; ++i) {
            const eng::Vec3 v{(i % 5 - 2) * 1.5f, 14.0f + (i / 5), 12.0f};
            eng::GameObject& a =
                world->instantiate(*proto, {i * 0.3f - 3, 1.5f, 0}, eng::math::lookRotation(v));
            auto& body = a.addComponent<eng::Rigidbody>();
            body.setMass(0.05f);
            body.setCollisionDetection(eng::Rigidbody::Detection::Continuous);
            body.setVelocity(v);
            a.getComponent<fm::ArrowManager>()->Shot();
            arrows.emplace_back(&a);
        }
    }

    enum class Layout { Apart, Crossing };
    /// `count` arrows on a square grid 2 m apart, high above everything in the level, so they
    /// stay in flight for the whole launch. Apart: all fly the same way and never meet.
    /// Crossing: neighbours fly diagonally across each other's paths (a checkerboard of two
    /// headings, one 0.2 m above the other), so every arrow keeps passing close enough to
    /// others for their bounds to overlap, yet none hits another, at the same density for any
    /// count.
    void launchSheet(int count, Layout layout) {
        for (auto& a : arrows)
            if (a) world->destroy(*a);
        arrows.clear();
        eng::GameObject* proto = world->templates().get("ArrowSimple");
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            const int row = i / side, col = i % side;
            const float x = (col - side / 2) * 2.0f, z = (row - side / 2) * 2.0f;
            eng::Vec3 v{0, 8.0f, 12.0f};
            float y = 40.0f;
            if (layout == Layout::Crossing) {
                const bool right = (row + col) % 2 != 0;
                v.x = right ? 9.0f : -9.0f;
                y += right ? 0.2f : 0.0f;
            }
            eng::GameObject& a = world->instantiate(*proto, {x, y, z}, eng::math::lookRotation(v));
            auto& body = a.addComponent<eng::Rigidbody>();
            body.setMass(0.05f);
            body.setCollisionDetection(eng::Rigidbody::Detection::Continuous);
            body.setVelocity(v);
            a.getComponent<fm::ArrowManager>()->Shot();
            arrows.emplace_back(&a);
        }
    }
};

void BM_Level1FrameWith20ArrowsInFlight(benchmark::State& state) {
    Level level;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 100 == 0) {  // about two seconds of flight each
            state.PauseTiming();
            level.launch();
            level.world->step(0.02f);
            state.ResumeTiming();
        }
        level.world->step(0.02f);
    }
}
BENCHMARK(BM_Level1FrameWith20ArrowsInFlight)->Unit(benchmark::kMicrosecond);

// Kept out of line so a profiler can count the measured frames alone
// (valgrind --tool=callgrind --toggle-collect='*stepFrame*').
[[gnu::noinline]] void stepFrame(eng::World& world) {
    world.step(0.02f);
}

// One frame with state.range(0) arrows in flight; us_per_arrow is the whole frame's cost
// (the level's own share included) divided by the arrows.
void arrowSheet(benchmark::State& state, Level::Layout layout) {
    Level level;
    const int count = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 100 == 0) {  // two seconds of flight each
            state.PauseTiming();
            level.launchSheet(count, layout);
            level.world->step(0.02f);
            state.ResumeTiming();
        }
        stepFrame(*level.world);
    }
    state.counters["us_per_arrow"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ArrowsApart(benchmark::State& state) {
    arrowSheet(state, Level::Layout::Apart);
}
void BM_ArrowsCrossing(benchmark::State& state) {
    arrowSheet(state, Level::Layout::Crossing);
}
BENCHMARK(BM_ArrowsApart)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrowsCrossing)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
