// A steady frame of the renderer allocates nothing: counted with a replaced operator new.
#include "render_fixture.h"

#include "allocation_count.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Steps a scene of meshes, lights, particles and a trail, and compares the allocation count before
// and after 60 frames. The 120 frames run first are the warm-up, in which buffers may still grow
// to their working size. The count spans whole world steps, so an allocation outside the renderer
// fails the test too.
TEST(SteadyFrame, RenderingAllocatesNothingOnceWarm) {
    test::RenderWorld rw;
    rw.renderer->setShadowQuality(ShadowQuality::High);  // the sun's shadow pass too
    std::string objects =
        R"([{"name": "Cam", "transform": {"position": [0, 0, -10]}, "components": {"Camera": {}}},
      {"name": "Sun", "components": {"Light": {}}},
      {"name": "Lamp", "components": {"Light": {"type": "Point"}}},
      {"name": "Fx", "components": {"ParticleEmitter": {"loop": true, "rate": 40}, "TrailRenderer": {}}})";
    // Alternates two meshes and mixes an opaque with a transparent material, so that both the
    // batched and the sorted draws are exercised.
    for (int i = 0; i < 40; ++i)
        objects += R"(,{"name": "M)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                   std::to_string(i % 8) +
                   R"(, 0, 0]}, "components": {"MeshRenderer": {"mesh": ")" +
                   (i % 2 ? "Box" : "Sphere") + R"(", "material": ")" + (i % 3 ? "Red" : "Glass") +
                   R"("}}})";
    rw.load(objects + "]");
    Transform& fx = rw.tw.find("Fx")->transform();
    auto frame = [&](int i) {
        fx.setPosition({float(i % 10), 0, 0});  // keeps the trail growing and expiring
        rw.tw.step();
    };
    for (int i = 0; i < 120; ++i)
        frame(i);
    const long before = fm::test::allocationCount();
    for (int i = 0; i < 60; ++i)
        frame(i);
    EXPECT_EQ(fm::test::allocationCount() - before, 0);
    EXPECT_GT(rw.frame().batches.size(), 2u) << "the frame did draw";
    EXPECT_EQ(rw.frame().shadowPasses.size(), 1u) << "and its shadow map";
}

}  // namespace
}  // namespace eng
