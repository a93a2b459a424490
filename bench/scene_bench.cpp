// Cost of the scene runtime: a frame of many updating components, instantiating a template.
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>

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

}  // namespace
