/*
 * Ties a hinge component to its slot in the physics world: enabling registers it, disabling or
 * destroying it removes it, and a slot_ of -1 means not registered.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace eng {

HingeJoint::~HingeJoint() {
    if (physics_ && slot_ >= 0) physics_->removeJoint(*this);
}

void HingeJoint::describe(TypeInfo<HingeJoint>& t) {
    t.field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("axis", &HingeJoint::axis);
}

// Being registered is not enough: the world must also hold a constraint for the slot.
bool HingeJoint::isLinked() const {
    return physics_ && slot_ >= 0 && physics_->isLinked(*this);
}

void HingeJoint::onEnable() {
    physics_ = world().subsystem<PhysicsWorld>();
    if (physics_) physics_->addJoint(*this);
}

void HingeJoint::onDisable() {
    if (physics_ && slot_ >= 0) physics_->removeJoint(*this);
}

}  // namespace eng
