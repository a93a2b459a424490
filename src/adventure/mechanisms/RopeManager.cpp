/*
 * Turns a hit into an immediate event and a delayed removal of the physics parts from the rope's
 * direct children. The segment objects themselves stay.
 */
#include "adventure/mechanisms/RopeManager.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace fm {

void RopeManager::DestroyRigidBodiesAfter() {
    // Each hit adds its own timer: with 5 seconds, hits at 0 and 2 lead to removals at 5 and 7,
    // the later one finding nothing left.
    invoke("DestroyRigidBodies", timerToDestroy, [this] { DestroyRigidBodies(); });
    OnHitEvent.invoke();
}

void RopeManager::DestroyRigidBodies() {
    const eng::Transform& rope = transform();
    for (int i = 0; i < rope.childCount(); ++i) {
        eng::GameObject& segment = rope.child(i)->gameObject();
        // The joints go before the bodies they hold; both are removed at the end of the frame.
        for (eng::HingeJoint* joint : segment.getComponents<eng::HingeJoint>())
            world().destroy(*joint);
        for (eng::Rigidbody* body : segment.getComponents<eng::Rigidbody>())
            world().destroy(*body);
    }
}

void RopeManager::describe(eng::TypeInfo<RopeManager>& t) {
    t.field("timerToDestroy", &RopeManager::timerToDestroy)
        .field("OnHitEvent", &RopeManager::OnHitEvent)
        .method("DestroyRigidBodiesAfter", &RopeManager::DestroyRigidBodiesAfter);
}

}  // namespace fm
