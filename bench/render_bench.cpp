// Frame time of the GL renderer in an offscreen 1280x720 window: a bare clear-and-present
// frame, the RenderCheck demo scene, 500 meshes in 5 materials, a HUD whose two full-screen
// images are invisible (a pointer-only drag zone and a faded-in fader), game levels drawn with
// the sun's shadows off, low and high (the argument), and a level's screen UI alone. Each case
// BM_Foo/args has a twin BM_Foo_Bare/args: the same triangles after the same culling in one
// buffer under one flat-colour program, no UI (bench/bare_twin.h), the floor for that geometry.
// FM_RENDER_BENCH_SHOTS=DIR writes each level case's measured picture there;
// FM_RENDER_BENCH_LEVELS=A,B adds the level cases of those scenes.
// Real time decides the iteration count: the pixels are filled on llvmpipe's threads, so the
// main thread's CPU time is a small part of a frame. Run with SDL_VIDEODRIVER=offscreen (set here
// when unset); LP_NUM_THREADS limits llvmpipe's threads.
#include "app/type_lists.h"
#include "bare_twin.h"
#include "engine/app/presentation.h"
#include "engine/app/window.h"
#include "engine/input/input_log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/startup/run_setup.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/uikit_types.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

/// A World with a real window, the GL renderer and the render types.
struct WindowedWorld {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    bool ok = false;

    WindowedWorld() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::registerRenderTypes(types);
        eng::registerInputTypes(types);
        eng::registerUikitTypes(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{FM_BENCH_DATA_DIR, 1, &types});
        std::string error;
        auto window = eng::Window::open({"bench", 1280, 720}, error);
        if (!window) return;
        world->addSubsystem(std::move(window));
        eng::addPresentation(*world, eng::AppOptions{});
        eng::setupUikit(*world, eng::AppOptions{});
        ok = true;
    }
    ~WindowedWorld() {
        // GL objects go before the window's context does.
        if (auto* r = world->subsystem<eng::Renderer>()) r->releaseDevice();
    }
    void load(const std::string& name, const std::string* json = nullptr) {
        if (json) world->scenes().registerSource(name, *json);
        world->scenes().loadScene(name);
        frame();
    }
    /// One whole frame, waited for: llvmpipe would otherwise overlap frames.
    void frame() {
        world->step(1.0f / 60);
        glFinish();
    }
};

/// CPU time of every thread of the process (llvmpipe's rasteriser threads included), in ms.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Ten warm-up frames (uploads, shader caches), then the timed ones. Besides wall time it
/// reports the cores this run may use and the CPU time of all threads per frame, which a
/// loaded machine inflates far less than wall time.
template <class Frame>
void timeFrames(benchmark::State& state, Frame frame) {
    for (int i = 0; i < 10; ++i)
        frame();
    const double cpuBefore = processCpuMs();
    for (auto _ : state)
        frame();
    state.counters["all_threads_cpu_ms"] =
        (processCpuMs() - cpuBefore) /
        double(std::max<benchmark::IterationCount>(1, state.iterations()));
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    sched_getaffinity(0, sizeof cpus, &cpus);
    state.counters["cores"] = double(CPU_COUNT(&cpus));
}

void runFrames(benchmark::State& state, WindowedWorld& w) {
    if (!w.ok) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    timeFrames(state, [&w] { w.frame(); });
}

/// The bare twin's frames over what the renderer would draw now, each waited for.
void runBare(benchmark::State& state, eng::Renderer* renderer, eng::Window* window) {
    if (!renderer || !window || !renderer->device().drawsPixels()) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    bench::BareTwin twin(*renderer, *window);
    if (!twin.ok()) {
        state.SkipWithError("the flat-colour program did not build");
        return;
    }
    timeFrames(state, [&twin] {
        twin.frame();
        glFinish();
    });
    state.counters["triangles"] = double(twin.triangles());
}

void runBare(benchmark::State& state, WindowedWorld& w) {
    if (!w.ok) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    w.frame();
    runBare(state, w.world->subsystem<eng::Renderer>(), w.world->subsystem<eng::Window>());
}

void loadClear(WindowedWorld& w) {
    const std::string scene =
        R"({"objects": [{"name": "Cam", "components": {"Camera": {"clearFlags": "SolidColor"}}}]})";
    w.load("Bare", &scene);
}

void loadRenderCheck(WindowedWorld& w) {
    w.load("RenderCheck");
}

std::string manyMeshes(int count) {
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone"};
    const char* materials[] = {"Red", "Green", "Blue", "Yellow", "Purple"};
    std::string s = R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 12, -30], "rotation": [25, 0, 0]},
       "components": {"Camera": {}}},
      {"name": "Sun", "transform": {"rotation": [50, -30, 0]}, "components": {"Light": {}}})";
    for (int i = 0; i < count; ++i) {
        int x = i % 25, z = i / 25;
        s += ",{\"name\": \"M" + std::to_string(i) + "\", \"transform\": {\"position\": [" +
             std::to_string(x * 1.5 - 18) + ", 0, " + std::to_string(z * 1.5) +
             "]}, \"components\": {\"MeshRenderer\": {\"mesh\": \"" + meshes[i % 5] +
             "\", \"material\": \"" + materials[(i / 5) % 5] + "\"}}}";
    }
    return s + "]}";
}

void loadFiveHundredMeshes(WindowedWorld& w) {
    const std::string scene = manyMeshes(500);
    w.load("Many", &scene);
}

/// A full-screen image (anchors 0..1) with `color`, then a small visible button.
std::string invisibleHud() {
    const auto fullScreen = [](const char* name, const char* color) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                 "sizeDelta": [0, 0]}, "Image": {"color": ")" +
               color + R"("}}})";
    };
    return R"({"objects": [
      {"name": "Cam", "components": {"Camera": {"clearFlags": "SolidColor"}}},
      {"name": "Hud", "components": {"RectTransform": {}, "Canvas": {}}, "children": [)" +
           fullScreen("DragZone", "#ffffff00") + "," + fullScreen("Fader", "#000000ff") +
           R"(, {"name": "Button", "components": {"RectTransform": {"sizeDelta": [120, 40]},
              "Image": {"color": "#c08040ff"}}}]}]})";
}

void loadInvisibleHud(WindowedWorld& w) {
    const std::string scene = invisibleHud();
    w.load("Hud", &scene);
    // The fader once faded in: opaque colour, render alpha 0.
    if (eng::GameObject* fader = w.world->find("Hud/Fader"))
        fader->getComponent<eng::Graphic>()->crossFadeAlpha(0, 0);
}

/// A scene of its own World, drawn whole.
void sceneFrames(benchmark::State& state, void (*load)(WindowedWorld&)) {
    WindowedWorld w;
    if (w.ok) load(w);
    runFrames(state, w);
}

void sceneBare(benchmark::State& state, void (*load)(WindowedWorld&)) {
    WindowedWorld w;
    if (w.ok) load(w);
    runBare(state, w);
}

/// A level with every backend and game service the program has, in a real window, its save
/// folder a fresh temporary one.
struct GameWorld {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    eng::Renderer* renderer = nullptr;
    eng::Window* window = nullptr;

    explicit GameWorld(const std::string& scene) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        fm::registerAllTypes(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{FM_BENCH_DATA_DIR, 1, &types});
        std::string error;
        auto window = eng::Window::open({"bench", 1280, 720}, error);
        if (!window) return;
        world->addSubsystem(std::move(window));
        eng::AppOptions options;
        char folder[] = "/tmp/fm_render_bench_XXXXXX";
        if (!mkdtemp(folder)) return;
        options.saveDir = folder;
        eng::RunSetup setup;
        fm::addBackends(setup);
        setup.setUp(*world, options);
        world->scenes().loadBuildList(std::filesystem::path(FM_BENCH_DATA_DIR) / "build.json");
        world->scenes().loadScene(scene);
        // Past the level's start: additive parts loaded, the count-down gone.
        for (int i = 0; i < 240; ++i)
            world->step(1.0f / 60);
        renderer = world->subsystem<eng::Renderer>();
        this->window = world->subsystem<eng::Window>();
    }
    ~GameWorld() {
        if (renderer) renderer->releaseDevice();
        world->shutdown();
    }
};

/// Only the drawing of a frame of the level, as it stands, waited for.
void BM_Level(benchmark::State& state, const char* scene) {
    GameWorld g(scene);
    if (!g.renderer || !g.renderer->device().drawsPixels()) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    const auto quality = static_cast<eng::ShadowQuality>(state.range(0));
    g.renderer->setShadowQuality(quality);
    state.SetLabel(std::string(scene) + ", shadows " + eng::shadowQualityName(quality) +
                   ", lighting " + eng::lightingQualityName(g.renderer->lightingQuality()));
    timeFrames(state, [&g] {
        g.renderer->render();
        glFinish();
    });
    // The measured picture, to compare a change of the renderer against the one before.
    if (const char* dir = std::getenv("FM_RENDER_BENCH_SHOTS"))
        g.renderer->renderScreenshot(
            std::filesystem::path(dir) /
            (std::string(scene) + "_" + std::to_string(state.range(0)) + ".png"));
    state.counters["meshes"] = double(g.renderer->registry().all<eng::MeshRenderer>().size());
}

/// The level's twin; shadows (the argument) have no part in it, the argument only pairs it.
void BM_Level_Bare(benchmark::State& state, const char* scene) {
    GameWorld g(scene);
    state.SetLabel(std::string(scene) + ", flat, no shadows");
    runBare(state, g.renderer, g.window);
}

/// The level's screen UI alone: every camera off, so a frame is the HUD's triangles over the
/// last picture and the present.
void BM_Hud(benchmark::State& state, const char* scene) {
    GameWorld g(scene);
    if (!g.renderer || !g.renderer->device().drawsPixels()) {
        state.SkipWithError("no offscreen GL window");
        return;
    }
    for (eng::Camera* camera : g.renderer->registry().all<eng::Camera>())
        camera->setEnabled(false);
    timeFrames(state, [&g] {
        g.renderer->render();
        glFinish();
    });
}

/// With every camera off there is nothing to gather: the present alone.
void BM_Hud_Bare(benchmark::State& state, const char* scene) {
    GameWorld g(scene);
    if (g.renderer)
        for (eng::Camera* camera : g.renderer->registry().all<eng::Camera>())
            camera->setEnabled(false);
    runBare(state, g.renderer, g.window);
}

#define FM_LEVEL_CASES(bm, name)        \
    BENCHMARK_CAPTURE(bm, name, #name)  \
        ->Arg(0)                        \
        ->Arg(1)                        \
        ->Arg(2)                        \
        ->Unit(benchmark::kMillisecond) \
        ->UseRealTime()

FM_LEVEL_CASES(BM_Level, Level_1);
FM_LEVEL_CASES(BM_Level_Bare, Level_1);
// The level with the most meshes.
FM_LEVEL_CASES(BM_Level, Level_8);
FM_LEVEL_CASES(BM_Level_Bare, Level_8);
// The dearest level to draw: six torches, so the six-point-light program over most pixels.
FM_LEVEL_CASES(BM_Level, Dungeon_Levers);
FM_LEVEL_CASES(BM_Level_Bare, Dungeon_Levers);
/// FM_RENDER_BENCH_LEVELS=Forest_1,Castle_3 adds those scenes' level cases and twins (shadows
/// off), to rank the levels by their cost.
const bool kListedLevels = [] {
    const char* list = std::getenv("FM_RENDER_BENCH_LEVELS");
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string name(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (name.empty()) continue;
        benchmark::RegisterBenchmark(("BM_Level/" + name).c_str(),
                                     [name](benchmark::State& s) { BM_Level(s, name.c_str()); })
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            ("BM_Level_Bare/" + name).c_str(),
            [name](benchmark::State& s) { BM_Level_Bare(s, name.c_str()); })
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();
BENCHMARK_CAPTURE(BM_Hud, Level_1, "Level_1")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Hud_Bare, Level_1, "Level_1")->Unit(benchmark::kMillisecond)->UseRealTime();

#define FM_SCENE_CASES(name, load)                                      \
    void BM_##name(benchmark::State& state) {                           \
        sceneFrames(state, load);                                       \
    }                                                                   \
    void BM_##name##_Bare(benchmark::State& state) {                    \
        sceneBare(state, load);                                         \
    }                                                                   \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK(BM_##name##_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()

FM_SCENE_CASES(ClearAndPresent, loadClear);
FM_SCENE_CASES(RenderCheck, loadRenderCheck);
FM_SCENE_CASES(FiveHundredMeshes, loadFiveHundredMeshes);
FM_SCENE_CASES(InvisibleHud, loadInvisibleHud);

}  // namespace
