// Frame cost of the first level, headless (logic, physics, animation; no drawing), while
// twenty arrows fly over it.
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

}  // namespace
