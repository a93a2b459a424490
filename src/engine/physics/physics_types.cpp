// The physics folder's registration list and its subsystem setup.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace eng {

// Collider itself is not added: its shape() is pure virtual, so no instance of it can exist. The
// four concrete shapes are added instead.
void registerPhysicsTypes(TypeRegistry& types) {
    types.add<Rigidbody>("Rigidbody");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
    types.add<HingeJoint>("HingeJoint");
}

// A settings file that cannot be read gives default settings and a logged warning, so the world
// still gets its PhysicsWorld.
void addPhysicsWorld(World& world) {
    world.addSubsystem(
        std::make_unique<PhysicsWorld>(loadPhysicsSettings(world.dataDir() / "settings.json")));
}

}  // namespace eng
