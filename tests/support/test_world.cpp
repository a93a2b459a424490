/*
 * Holds a World for tests and drives it frame by frame; the type registry is filled first, because
 * the World is built with a pointer to it and has to find the types there.
 */
#include "test_world.h"

namespace eng::test {

TestWorld::TestWorld(const std::function<void(TypeRegistry&)>& registerTypes, std::uint64_t seed) {
    if (registerTypes) registerTypes(types_);
    world_ = std::make_unique<World>(WorldConfig{FM_TEST_DATA_DIR, seed, &types_});
}

void TestWorld::loadScene(const std::string& name, const std::string& json) {
    world_->scenes().registerSource(name, json);
    world_->scenes().loadScene(name);
}

void TestWorld::addTemplate(const std::string& name, const std::string& json) {
    world_->templates().registerSource(name, json);
}

void TestWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->step(dt);
}

}  // namespace eng::test
