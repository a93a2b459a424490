// Cost of the scene runtime: a frame of many updating components, instantiating a template,
// the frames of an additive load under the default budget.
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace eng;

/// The smallest component that still does per-frame work.
class Spinner : public Component {
public:
    float angle = 0;
    float speed = 1;
    Ref<GameObject> link;
    static void describe(TypeInfo<Spinner>& t) {
        t.field("angle", &Spinner::angle)
            .field("speed", &Spinner::speed)
            .field("link", &Spinner::link);
    }
    void update() override { angle += speed * Time::deltaTime(); }
};

TypeRegistry& types() {
    static TypeRegistry t = [] {
        TypeRegistry r;
        r.add<Spinner>("Spinner");
        return r;
    }();
    return t;
}

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    World world({".", 1, &types()});
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.createObject("O" + std::to_string(i)).addComponent<Spinner>();
    world.step(0.02f);  // starts run once
    for (auto _ : state)
        world.step(0.02f);
    state.counters["ns/object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::string twentyObjectTemplate() {
    // A root with 19 descendants in two levels, each carrying a component with a reference.
    std::string children;
    for (int i = 0; i < 4; ++i) {
        std::string leaves;
        for (int j = 0; j < 3; ++j)
            leaves += std::string(j ? "," : "") + R"({"name": "L)" + std::to_string(j) +
                      R"(", "components": {"Spinner": {"link": "@/C)" + std::to_string(i) + "\"}}}";
        children += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                    R"(", "components": {"Spinner": {"link": "@"}}, "children": [)" + leaves + "]}";
    }
    std::string extra;
    for (int k = 0; k < 3; ++k)
        extra += R"(,{"name": "E)" + std::to_string(k) + R"(", "components": {"Spinner": {}}})";
    return R"({"name": "Root", "components": {"Spinner": {}}, "children": [)" + children + extra +
           "]}";
}

void BM_InstantiateTwentyObjectTemplate(benchmark::State& state) {
    World world({".", 1, &types()});
    world.templates().registerSource("Twenty", twentyObjectTemplate());
    GameObject* proto = world.templates().get("Twenty");
    int count = 0;
    proto->visit(true, [&count](const GameObject&) { return ++count, true; });
    if (count != 20) state.SkipWithError("the template does not have 20 objects");
    for (auto _ : state) {
        GameObject& copy = world.instantiate(*proto);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.destroy(copy);
        world.step(0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

/// `roots` roots of five objects each (a root and four children), every one with a Spinner
/// linked to its root.
std::string sceneOfFiveObjectRoots(int roots) {
    std::string objects;
    for (int i = 0; i < roots; ++i) {
        std::string name = "R" + std::to_string(i);
        std::string children;
        for (int c = 0; c < 4; ++c)
            children += std::string(c ? "," : "") + R"({"name": "C)" + std::to_string(c) +
                        R"(", "components": {"Spinner": {"link": "@/)" + name + "\"}}}";
        objects += std::string(i ? "," : "") + R"({"name": ")" + name +
                   R"(", "components": {"Spinner": {"speed": 2}}, "children": [)" + children + "]}";
    }
    return R"({"objects": [)" + objects + "]}";
}

// The time reported is the longest frame of one load (the figure a loading screen feels);
// the counters give the frames a load takes, the mean first frame (reading the file and the
// first roots), the mean last frame (waking the whole scene) and the longest frame of any run.
void BM_AdditiveLoadLongestFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    World world({".", 1, &types()});
    const auto roots = static_cast<int>(state.range(0));
    world.scenes().registerSource("Big", sceneOfFiveObjectRoots(roots));
    world.step(0.02f);
    double worst = 0, frames = 0, first = 0, last = 0;
    for (auto _ : state) {
        AsyncLoad load = world.scenes().loadSceneAdditiveAsync("Big");
        double longest = 0, frame = 0;
        for (int f = 0; !load.isDone(); ++f) {
            Clock::time_point begin = Clock::now();
            world.step(0.02f);
            frame = std::chrono::duration<double>(Clock::now() - begin).count();
            longest = std::max(longest, frame);
            if (f == 0) first += frame;
            ++frames;
        }
        last += frame;
        state.SetIterationTime(longest);
        worst = std::max(worst, longest);
        world.scenes().unloadSceneAsync("Big");
        world.step(0.02f);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["objects"] = roots * 5;
    state.counters["frames/load"] = frames / runs;
    state.counters["first_ms"] = first * 1000 / runs;
    state.counters["last_ms"] = last * 1000 / runs;
    state.counters["worst_frame_ms"] = worst * 1000;
}
BENCHMARK(BM_AdditiveLoadLongestFrame)
    ->Arg(400)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
