/*
 * Gives one outward impulse to the rigid bodies around the object. Starting launches a coroutine
 * that waits a frame, asks the physics world for the bodies in a sphere and pushes each of them.
 */
#include "adventure/motion/ExplosionForce.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void ExplosionForce::start() {
    startSequence(Explode());
}

eng::Sequence ExplosionForce::Explode() {
    co_await eng::Wait::frame();
    auto* physics = world().subsystem<eng::PhysicsWorld>();
    if (!physics) {
        gameplayWarn(world(), name(), "no physics in this world: the explosion pushes nothing");
        co_return;
    }
    // Read after the wait, so a move made during that frame counts. The query and the push share
    // this centre and radius.
    const eng::Vec3 centre = transform().position();
    for (eng::Rigidbody* body : physics->bodiesInSphere(centre, kRadius))
        body->addExplosionForce(explosionForce, centre, kRadius, kUpwardsModifier,
                                eng::ForceMode::Impulse);
}

void ExplosionForce::describe(eng::TypeInfo<ExplosionForce>& t) {
    t.field("explosionForce", &ExplosionForce::explosionForce);
}

}  // namespace fm
