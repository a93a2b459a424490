// Cost of animation: one frame of 50 characters, each a 20-bone rig with two layers.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace eng;

// Builds one animator controller from a JSON document and shares it among 50 characters, each a
// root object above a chain of 20 nested bones. The tracks find their bones by path, so the names
// and nesting built in the benchmark have to match the paths made in the rig document. The timed
// loop calls the animation system directly instead of stepping the world, which leaves the rest of
// a frame out of the figure.
constexpr int kBones = 20;

/// Idle and Walk animate every bone with three rotation keys; an upper layer waves one arm.
Json rigDocument() {
    Json bones = Json::array(), idle = Json::object(), walk = Json::object();
    std::string path;
    for (int b = 0; b < kBones; ++b) {
        // The path grows with each bone (B0, then B0/B1, then B0/B1/B2), so every bone is a child
        // of the one before it, 20 levels deep.
        path += (b ? "/" : "") + std::string("B") + std::to_string(b);
        bones.push_back(path);
        idle[path]["rotation"] = Json::parse("[[0, 0, 0, 0], [0.5, 5, 0, 0], [1, 0, 0, 0]]");
        walk[path]["rotation"] = Json::parse("[[0, 0, 0, 0], [0.25, 20, 10, 0], [0.5, 0, 0, 0]]");
        walk[path]["position"] = Json::parse("[[0, 0, 0.1, 0], [0.5, 0, 0.1, 0]]");
    }
    // The two Speed conditions are strict, so a value of exactly 0.5 meets neither. Waving has no
    // transition back to Rest.
    Json doc = Json::parse(R"({
      "parameters": {"Speed": "float", "Wave": "bool"},
      "layers": [
        {"states": {"Idle": {"clip": "Idle"}, "Walk": {"clip": "Walk"}},
         "transitions": [{"from": "Idle", "to": "Walk", "conditions": ["Speed > 0.5"], "duration": 0.2},
                         {"from": "Walk", "to": "Idle", "conditions": ["Speed < 0.5"], "duration": 0.2}]},
        {"weight": 0.5, "states": {"Rest": {}, "Waving": {"clip": "Wave"}},
         "transitions": [{"from": "Rest", "to": "Waving", "conditions": ["Wave"]}]}]})");
    doc["bones"] = bones;
    doc["clips"]["Idle"]["tracks"] = idle;
    doc["clips"]["Walk"]["tracks"] = walk;
    doc["clips"]["Wave"]["tracks"][bones[3].get<std::string>()]["rotation"] =
        Json::parse("[[0, 0, 0, 0], [0.5, 0, 0, 60], [1, 0, 0, 0]]");
    return doc;
}

/// state.range(0): 0 keeps every character walking, 1 keeps them all blending.
void BM_AnimatorFrame50Characters(benchmark::State& state) {
    TypeRegistry types;
    World world({".", 1, &types});
    std::vector<std::string> problems;
    std::shared_ptr<AnimatorController> rig =
        parseAnimatorController(rigDocument(), "rig", problems);
    if (!problems.empty()) {
        state.SkipWithError(problems[0].c_str());
        return;
    }
    world.addSubsystem(std::make_unique<AnimationSystem>());
    auto* system = world.subsystem<AnimationSystem>();
    std::vector<Animator*> animators;
    for (int c = 0; c < 50; ++c) {
        GameObject& root = world.createObject("Character" + std::to_string(c));
        // Each new bone becomes the parent of the next, which gives the chain that the track paths
        // describe.
        GameObject* parent = &root;
        for (int b = 0; b < kBones; ++b)
            parent = &world.createObject("B" + std::to_string(b), nullptr, parent);
        Animator& a = root.addComponent<Animator>();
        a.controller.name = "Rig";
        a.controller.asset = rig;
        a.setFloat("Speed", 1);
        a.setBool("Wave", true);
        animators.push_back(&a);
    }
    const bool blending = state.range(0) == 1;
    // Twenty steps of 0.02 s make 0.4 s, twice the 0.2 s blend, so the switch to Walk that Speed 1
    // asks for is over before timing starts.
    for (int i = 0; i < 20; ++i)
        system->animate(0.02f);
    // Counts timed frames for the flips below: frame 0 writes Speed 1, frame 10 writes 0 and frame
    // 20 writes 1 again.
    int frame = 0;
    for (auto _ : state) {
        // A 0.2 s blend lasts 10 frames: flipping every 10 keeps every character blending.
        if (blending && frame % 10 == 0)
            for (Animator* a : animators)
                a->setFloat("Speed", (frame / 10) % 2 ? 0.0f : 1.0f);
        system->animate(0.02f);
        ++frame;
    }
    state.counters["bones"] = 50 * kBones;
}
BENCHMARK(BM_AnimatorFrame50Characters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
