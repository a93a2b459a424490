// The spider cave with ten spiders hunting a player who runs round the cave floor, headless: the
// cost of one frame (sight tests, nav queries, agents, animation, physics) and the heap allocations
// a steady frame makes, counted through operator new.
#include "adventure/enemies/AdventureEnemiesTypes.h"
#include "adventure/enemies/EnemyIA.h"
#include "adventure/enemies/Spawn.h"
#include "core/CoreServices.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_setup.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/uikit/uikit_types.h"
#include "gameplay/HashID.h"
#include "headless_game.h"
#include "services/AdsService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counts every heap allocation of the program; the frames below read the count around them.
// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kSpiders = 10;

struct CaveRun {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    eng::Transform* player = nullptr;
    float time = 0;

    CaveRun() {
        world = bench::makeHeadlessGame(types);
        fm::addAdventureEnemiesBehaviours(*world);
        world->scenes().loadScene("Cave_Spiders");
        step(5);
        setUpChase();
        step(100);  // the chase settles: paths planned, lists grown
    }

    /// Only the ten spiders of the bench: the scene's own ones go, the spawner stops, and ten
    /// copies stand within sight of the player, facing it.
    void setUpChase() {
        for (fm::Spawn* spawn : world->findObjectsOfType<fm::Spawn>())
            world->destroy(spawn->gameObject());
        for (fm::EnemyIA* enemy : world->findObjectsOfType<fm::EnemyIA>())
            world->destroy(enemy->gameObject());
        const eng::GameObject* spider = world->templates().get("Spider");
        // Two rows across the cave beyond the spikes, each facing the player's first place.
        for (int i = 0; i < kSpiders; ++i) {
            const eng::Vec3 at{-8.0f + 16.0f * float(i / 2) / 4.0f, 0, i % 2 ? 28.0f : 18.0f};
            const eng::Vec3 toPlayer = playerAt(0) - at;
            world->instantiate(*spider, at, eng::math::lookRotation(toPlayer));
        }
        player = &fm::HashID::instance(*world).player->transform();
    }

    /// The player runs round a circle on the cave floor a little faster than spiders chase,
    /// so that every sighting and destination keeps changing.
    static eng::Vec3 playerAt(float t) {
        return {5.0f * std::sin(0.5f * t), 0, 21.0f + 5.0f * std::cos(0.5f * t)};
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            time += 0.02f;
            if (player) player->setPosition(playerAt(time));
            world->step(0.02f);
        }
    }
};

void BM_SpiderCaveTenChasing(benchmark::State& state) {
    CaveRun run;
    std::vector<eng::Ref<fm::EnemyIA>> spiders;
    for (fm::EnemyIA* e : run.world->findObjectsOfType<fm::EnemyIA>())
        spiders.emplace_back(e);
    using S = fm::EnemyIA::State;
    long long frames = 0, chasing = 0, attacking = 0, searching = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        run.step(1);
        ++frames;
        for (const eng::Ref<fm::EnemyIA>& e : spiders) {
            if (!e) continue;
            chasing += e->enemyState == S::ENEMY_CHASING;
            attacking += e->enemyState == S::ENEMY_ATTACKING;
            searching += e->enemyState == S::ENEMY_SEARCHING;
        }
    }
    const long long made = allocations.load() - before;
    const double n = double(frames ? frames : 1);
    state.counters["allocs_per_frame"] = double(made) / n;
    // Spiders per frame in each state, on average: one that loses sight of the player (a
    // pillar, another spider in the way) searches around its last sighting until it sees it.
    state.counters["chasing"] = double(chasing) / n;
    state.counters["attacking"] = double(attacking) / n;
    state.counters["searching"] = double(searching) / n;
    run.world->shutdown();
}
BENCHMARK(BM_SpiderCaveTenChasing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
