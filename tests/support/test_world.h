// TestWorld: a World built from JSON scene text, stepped headless, for scene-level tests.
#pragma once

#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

#include <functional>
#include <memory>
#include <string>

namespace eng::test {

class TestWorld {
public:
    /// `registerTypes` fills the registry before the World exists.
    explicit TestWorld(const std::function<void(TypeRegistry&)>& registerTypes = {},
                       std::uint64_t seed = 1);

    World& world() { return *world_; }
    TypeRegistry& types() { return types_; }

    /// Registers the scene text under `name` and loads it single-mode during the next step.
    void loadScene(const std::string& name, const std::string& json);
    void addTemplate(const std::string& name, const std::string& json);
    /// Runs n frames of dt seconds.
    void step(int frames = 1, float dt = 0.02f);
    /// The first object found by name or path among the loaded scenes.
    GameObject* find(const std::string& nameOrPath) { return world_->find(nameOrPath); }

private:
    TypeRegistry types_;
    std::unique_ptr<World> world_;
};

}  // namespace eng::test
