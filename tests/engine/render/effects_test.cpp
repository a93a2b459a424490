// Trails and particles: what they keep over time and what they hand the renderer.
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::RenderWorld;

const std::string kCamera =
    R"({"name": "Cam", "transform": {"position": [0, 0, -10]}, "components": {"Camera": {}}})";

TEST(ParticleEmitter, BurstsThenLetsParticlesDieAfterTheirLifetime) {
    RenderWorld rw;
    rw.load("[" + kCamera + R"(, {"name": "Puff", "components": {"ParticleEmitter":
        {"burst": 12, "maxParticles": 10, "lifetime": 0.5, "duration": 0.2}}}])");
    ParticleEmitter* p = rw.get<ParticleEmitter>("Puff");
    EXPECT_EQ(p->particleCount(), 10) << "the burst is capped by the pool";
    EXPECT_EQ(rw.frame().effectVertices, 60u) << "two triangles per particle";
    rw.tw.step(10);  // 0.2 s: the emitter stops, the particles live on
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 10);
    // 26 steps in all make 0.52 s, just over the lifetime of 0.5.
    rw.tw.step(16);  // past the longest lifetime
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
    EXPECT_EQ(rw.frame().effectVertices, 0u);
}

TEST(ParticleEmitter, LoopsAndEmitsAtItsRate) {
    RenderWorld rw;
    // The duration is a tenth of the second simulated, so only looping can keep the emitter going.
    // The long lifetime and the pool of 100 keep deaths and the cap out of the count: 50 per
    // second for 1 s gives 50.
    rw.load("[" + kCamera + R"(, {"name": "Smoke", "components": {"ParticleEmitter":
        {"burst": 0, "rate": 50, "loop": true, "duration": 0.1, "lifetime": 10, "maxParticles": 100}}}])");
    ParticleEmitter* p = rw.get<ParticleEmitter>("Smoke");
    rw.tw.step(50);  // 1 s
    EXPECT_NEAR(p->particleCount(), 50, 1);
    EXPECT_TRUE(p->isPlaying());
    p->stop();
    int before = p->particleCount();
    // Five steps are 0.1 s, in which a running emitter would have added 5 particles.
    rw.tw.step(5);
    EXPECT_EQ(p->particleCount(), before) << "stopping ends emission, not the particles";
}

TEST(ParticleEmitter, FliesWithinItsSpreadAlongForward) {
    RenderWorld rw;
    rw.load("[" + kCamera + R"(, {"name": "Up", "transform": {"rotation": [-90, 0, 0]},
        "components": {"ParticleEmitter": {"burst": 30, "spread": 10, "speed": 5, "lifetime": 5}}}])");
    // 0.2 s at speed 5 carries the particles about 1 unit, clear of the 0.5 asked for below.
    rw.tw.step(10);
    std::vector<UiVertex> v;
    rw.get<ParticleEmitter>("Up")->appendVertices(rw.get<Camera>("Cam")->view(), v);
    ASSERT_EQ(v.size(), 180u);
    // Six vertices make one particle, and their mean stands for its centre.
    for (std::size_t i = 0; i < v.size(); i += 6) {
        float cx = 0, cy = 0;
        for (int k = 0; k < 6; ++k)
            cx += v[i + k].x / 6, cy += v[i + k].y / 6;
        EXPECT_GT(cy, 0.5f) << "pointing up (-90 about X turns forward to +Y)";
        // The tangent of 10 degrees is about 0.176, so 0.2 leaves a small margin.
        EXPECT_LT(std::abs(cx), cy * 0.2f) << "within 10 degrees of the axis";
    }
}

TEST(TrailRenderer, KeepsRecentPositionsAndDropsOldOnes) {
    RenderWorld rw;
    rw.load(
        "[" + kCamera +
        R"(, {"name": "Arrow", "components": {"TrailRenderer": {"time": 0.1, "minVertexDistance": 0.05}}}])");
    Transform& t = rw.tw.find("Arrow")->transform();
    TrailRenderer* trail = rw.get<TrailRenderer>("Arrow");
    // Each move of 1 is far over minVertexDistance, so each step adds a point. The four steps take
    // 0.08 s, less than the trail's 0.1 s, so none has expired yet.
    for (int i = 0; i < 4; ++i) {
        t.setPosition({float(i), 0, 0});
        rw.tw.step();
    }
    EXPECT_EQ(trail->pointCount(), 4u);
    EXPECT_GT(rw.frame().effectVertices, 0u);
    rw.tw.step();  // standing still adds nothing
    EXPECT_EQ(trail->pointCount(), 4u);
    rw.tw.step(10);  // 0.2 s later everything has expired
    // Allows one point, leaving open whether a resting trail keeps its current position.
    EXPECT_LE(trail->pointCount(), 1u);
    trail->setEnabled(false);
    trail->setEnabled(true);
    EXPECT_EQ(trail->pointCount(), 0u) << "re-enabling starts a fresh trail";
}

}  // namespace
}  // namespace eng
