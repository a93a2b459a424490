// Cost of one physics step: N thin, continuously swept arrow-like bodies flying over a static
// level, through our PhysicsWorld and through a bare Bullet world holding the same bodies.
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace eng;

constexpr float kStep = 0.02f;
constexpr int kFlightSteps = 40;  // each volley flies 0.8 s, then starts again

// Fills rows of 40 along x, five rows high, and starts another layer one metre further back after
// every 200 arrows; the divisions are integer ones. Arrow 245 gets x = -20 + 5 = -15, y = 1.5 + 1
// * 0.8 = 2.3 and z = -30 - 1 = -31.
Vec3 startOf(int i) {
    return {-20.0f + (i % 40) * 1.0f, 1.5f + (i / 40 % 5) * 0.8f, -30.0f - i / 200};
}
// Seven different climbs, 3.0 to 4.2 m/s, at one forward speed. At 40 m/s an unhindered arrow
// covers about 32 m in a flight, so the front layer goes from z = -30 to about 2, in among the
// rocks.
Vec3 launch(int i) {
    return {0, 3.0f + (i % 7) * 0.2f, 40};
}

// Returns the objects without the enclosing array, each rock bringing its own leading comma, so
// that arrowScene can append arrows in the same way. BareWorld repeats these sizes and positions
// by hand; a change here has to be made there too.
std::string levelObjects() {
    std::string s = R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]},
                       "components": {"BoxCollider": {"size": [120, 1, 120]}}})";
    // The multiplication by 7 scatters the rocks in depth between z = -10 and 19: rock 5 stands at
    // x = -15 and z = -10 + 35 % 30 = -5.
    for (int i = 0; i < 40; ++i)
        s += R"(, {"name": "Rock", "transform": {"position": [)" + std::to_string(-20 + i) +
             ", 0.5, " + std::to_string(-10 + (i * 7) % 30) +
             R"(]}, "components": {"BoxCollider": {}}})";
    return s;
}

// Each arrow is a body with a 0.7 m shaft and a child sphere 0.35 m ahead of its centre, which
// puts the tip on the shaft's front end.
std::string arrowScene(int n, bool continuous) {
    std::string s = R"({"objects": [)" + levelObjects();
    for (int i = 0; i < n; ++i) {
        Vec3 p = startOf(i);
        s += R"(, {"name": "Arrow", "transform": {"position": [)" + std::to_string(p.x) + ", " +
             std::to_string(p.y) + ", " + std::to_string(p.z) + R"(]},
            "components": {"Rigidbody": {"mass": 0.1, "collisionDetection": ")" +
             (continuous ? "Continuous" : "Discrete") + R"("},
                           "BoxCollider": {"size": [0.02, 0.02, 0.7]}},
            "children": [{"name": "Sphere", "transform": {"position": [0, 0, 0.35]},
                          "components": {"SphereCollider": {"radius": 0.03}}}]})";
    }
    return s + "]}";
}

/// `continuous` off gives the like-for-like figure against the bare compound, which Bullet
/// never sweeps; on, it is set against Bullet sweeping a single box per arrow.
void BM_PhysicsWorldStep(benchmark::State& state, bool continuous) {
    const int n = static_cast<int>(state.range(0));
    TypeRegistry types;
    registerPhysicsTypes(types);
    World world(WorldConfig{"data", 1, &types});
    world.addSubsystem(std::make_unique<PhysicsWorld>());
    world.scenes().registerSource("Range", arrowScene(n, continuous));
    world.scenes().loadScene("Range");
    // One whole step outside the timing gets the scene's first frame over with before the arrows
    // are looked up.
    world.step(kStep);
    PhysicsWorld& physics = *world.subsystem<PhysicsWorld>();
    // The floor and the rocks carry colliders alone, so this search finds just the arrows. The
    // pointers are borrowed from the World.
    std::vector<Rigidbody*> arrows = world.findObjectsOfType<Rigidbody>();
    // Puts back rotation and spin as well as position and velocity, so that what an arrow hit in
    // one flight does not carry over into the next. The arrows are alike, so the order in which
    // the search returned them does not matter.
    auto volley = [&] {
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            arrows[i]->setPosition(startOf(static_cast<int>(i)));
            arrows[i]->setRotation(Quat(1, 0, 0, 0));
            arrows[i]->setVelocity(launch(static_cast<int>(i)));
            arrows[i]->setAngularVelocity({0, 0, 0});
        }
    };
    volley();
    int steps = 0;
    for (auto _ : state) {
        // The counter goes up before the test, so the opening volley gets 39 steps and later ones
        // 40.
        if (++steps % kFlightSteps == 0) {
            state.PauseTiming();
            volley();
            state.ResumeTiming();
        }
        // Calls the physics subsystem directly, step first and follow-up second, to keep the rest
        // of world.step out of the figure.
        physics.fixedStep(kStep);
        physics.afterFixedStep();
    }
    // Counts arrow-steps: 1000 iterations with 200 arrows make 200000 items, which lets runs of
    // different sizes be compared per arrow.
    state.SetItemsProcessed(state.iterations() * n);
}

/// The same level and bodies written straight against Bullet.
struct BareWorld {
    // Member order matters: world takes the addresses of the four objects above it, so they must
    // be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so the numbers here are half of those in the scene text: 60 for
    // the floor's 120, 0.35 for the shaft's 0.7.
    btBoxShape floorShape{btVector3(60, 0.5f, 60)};
    btBoxShape rockShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape shaftShape{btVector3(0.01f, 0.01f, 0.35f)};
    btSphereShape tipShape{0.03f};
    btCompoundShape arrowShape;
    std::vector<std::unique_ptr<btRigidBody>> statics, arrows;

    /// `convex`: each arrow one box, which Bullet sweeps itself; otherwise the same
    /// two-shape compound as ours, which Bullet does not sweep.
    BareWorld(int n, bool convex) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Leaves out the bounding box update for inactive bodies, the static level among them, at
        // each step.
        world.setForceUpdateAllAabbs(false);
        addStatic(floorShape, {0, -0.5f, 0});
        for (int i = 0; i < 40; ++i)
            addStatic(rockShape, btVector3(-20.0f + i, 0.5f, -10.0f + (i * 7) % 30));
        arrowShape.addChildShape(btTransform::getIdentity(), &shaftShape);
        arrowShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0.35f)),
                                 &tipShape);
        btVector3 inertia;
        // The compound's inertia serves the single box as well, so the two variants differ in
        // shape but not in how readily they turn.
        arrowShape.calculateLocalInertia(0.1f, inertia);
        for (int i = 0; i < n; ++i) {
            btCollisionShape* shape = convex ? static_cast<btCollisionShape*>(&shaftShape)
                                             : static_cast<btCollisionShape*>(&arrowShape);
            btRigidBody::btRigidBodyConstructionInfo info(0.1f, nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            // Bullet sweeps a convex body that moves further than this in one step. At 40 m/s and
            // 0.02 s an arrow moves 0.8 m, far beyond 0.01, and the swept sphere is as thick as
            // the shaft.
            body->setCcdMotionThreshold(0.01f);
            body->setCcdSweptSphereRadius(0.01f);
            world.addRigidBody(body.get());
            arrows.push_back(std::move(body));
        }
    }
    // Bodies are declared after world and so are destroyed before it; without this removal the
    // world would be left holding pointers to deleted bodies.
    ~BareWorld() {
        for (auto& b : arrows)
            world.removeRigidBody(b.get());
        for (auto& b : statics)
            world.removeRigidBody(b.get());
    }
    void addStatic(btCollisionShape& shape, btVector3 at) {
        // Mass 0 makes the body static. The shape is only pointed to, so it has to outlive the
        // body.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(at);
        statics.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(statics.back().get());
    }
    void volley() {
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            Vec3 p = startOf(static_cast<int>(i)), v = launch(static_cast<int>(i));
            arrows[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
            arrows[i]->setLinearVelocity({v.x, v.y, v.z});
            arrows[i]->setAngularVelocity({0, 0, 0});
            // Wakes arrows that Bullet put to sleep after they came to rest; otherwise they would
            // not fly again.
            arrows[i]->activate(true);
        }
    }
};

/// The twin of BM_PhysicsWorldStep: `continuous` gives each arrow one box that Bullet sweeps
/// itself, discrete the same two-shape compound as ours.
void BM_PhysicsWorldStep_Bare(benchmark::State& state, bool continuous) {
    const int n = static_cast<int>(state.range(0));
    BareWorld bare(n, continuous);
    // The constructor leaves the arrows together at the origin, so they must be spread out before
    // the first step.
    bare.volley();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kFlightSteps == 0) {
            state.PauseTiming();
            bare.volley();
            state.ResumeTiming();
        }
        // One substep at most, exactly as long as the time passed in, so each call advances the
        // world by a single fixed step.
        bare.world.stepSimulation(kStep, 1, kStep);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// At 2000 arrows the layout is ten layers deep, from z = -30 back to -39.
BENCHMARK_CAPTURE(BM_PhysicsWorldStep, continuous, true)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsWorldStep, discrete, false)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsWorldStep_Bare, continuous, true)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsWorldStep_Bare, discrete, false)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
