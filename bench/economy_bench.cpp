// The shipped managers object starting on a store a previous run filled, and the saves of
// the hottest economy paths (a star-family advance and a purchase), on SQLite.
#include "core/CoreServices.h"
#include "core/CoreTypes.h"
#include "core/GameManager.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "economy/EconomyTypes.h"
#include "economy/GameInventoryManager.h"
#include "engine/audio/audio_setup.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/uikit/uikit_types.h"
#include "platform/clock/clock.h"
#include "platform/prefs/sqlite_prefs.h"
#include "world/WorldAudioTypes.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Runs the shipped managers object over a real SQLite file and times three things: a whole start
// on a filled store, an achievement advance, and a purchase followed by equipping. Each benchmark
// wipes the file first, so none inherits records from another, and the process id in the directory
// name keeps simultaneous runs apart. The start benchmark builds a new Run in every iteration,
// while the other two build one beforehand and time only the calls on its managers.
fs::path storeFile() {
    fs::path dir = fs::temp_directory_path() / ("fm_bench_economy_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / "prefs.sqlite";
}

// SQLite may keep recent writes in the -wal and -shm files beside the database, so all three go
// together. Removing a file that does not exist is not an error.
void wipe(const fs::path& f) {
    for (const char* s : {"", "-wal", "-shm"})
        fs::remove(f.string() + s);
}

/// One run of the game: a World over the SQLite file with the shipped managers object.
struct Run {
    // Declared before the world, which is given a pointer to it, so that it is destroyed after the
    // world.
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    explicit Run(const fs::path& file) {
        eng::registerUikitTypes(types);
        eng::registerAudioTypes(types);
        fm::registerCoreTypes(types);
        fm::registerWorldAudioTypes(types);
        fm::registerEconomyTypes(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{FM_BENCH_DATA_DIR, 1, &types});
        fm::CoreServices::Config c;
        c.prefs = std::make_unique<fm::platform::SqlitePrefs>(file);
        // A fixed starting time, so that the result does not depend on the day or hour of the
        // measurement.
        c.clock = std::make_unique<fm::platform::ManualClock>(
            *fm::platform::makeLocalTime(2026, 12, 23, 10));
        c.keys = fm::loadSaverKeys(fs::path(FM_BENCH_DATA_DIR) / "settings.json");
        world->addSubsystem(std::make_unique<fm::CoreServices>(std::move(c)));
        // The scene holds nothing but the managers object; its source must be registered before
        // the load by name.
        world->scenes().registerSource("MainScene", R"({"objects": [{"template": "Managers"}]})");
        world->scenes().loadScene("MainScene");
        world->step(0.02f);
    }
    // The lookup result is dereferenced directly, so T must be a manager that the loaded scene
    // provides.
    template <class T>
    T& manager() {
        return *fm::registryManager<T>(*world);
    }
};

void BM_ManagersStartOnASavedStore(benchmark::State& state) {
    fs::path file = storeFile();
    // The inner scope ends the first run before timing starts, so each timed run opens a store
    // that nothing else in the benchmark holds.
    wipe(file);
    {
        Run first(file);  // writes every record once
        first.manager<fm::GameManager>().AddCoins(5000);
    }
    // The run is destroyed at the end of each iteration, so the figure covers shutting down as
    // well as starting.
    for (auto _ : state) {
        Run run(file);
        benchmark::DoNotOptimize(run.world.get());
    }
    wipe(file);
}
BENCHMARK(BM_ManagersStartOnASavedStore)->Unit(benchmark::kMillisecond);

void BM_StarFamilyAdvance(benchmark::State& state) {
    fs::path file = storeFile();
    wipe(file);
    Run run(file);
    auto& ach = run.manager<fm::AchievmentManager>();
    for (auto _ : state)
        ach.incrementAchievmentsStartingWith("GetStars", 1, true);
    wipe(file);
}
BENCHMARK(BM_StarFamilyAdvance)->Unit(benchmark::kMicrosecond);

void BM_BuyAndEquip(benchmark::State& state) {
    fs::path file = storeFile();
    wipe(file);
    Run run(file);
    auto& inv = run.manager<fm::GameInventoryManager>();
    auto& gm = run.manager<fm::GameManager>();
    fm::SimpleItem& arrows = *inv.getItemFromID(101);
    for (auto _ : state) {
        // Coins equal to the price pay for exactly one purchase, and the quantity returns to 0, so
        // every iteration starts from the same state.
        gm.coins = arrows.Price;
        arrows.Quantity = 0;
        inv.BuyItem(arrows, 1);
        inv.useItem(arrows);
    }
    wipe(file);
}
BENCHMARK(BM_BuyAndEquip)->Unit(benchmark::kMicrosecond);

}  // namespace
