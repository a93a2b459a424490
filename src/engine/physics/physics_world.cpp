// PhysicsWorld's public face: registration of components and body state, over the Impl.
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace eng {

using namespace bullet;

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : impl_(std::make_unique<Impl>(std::move(settings))) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}

// slot_ is the collider's index in the Impl's table, and -1 means unregistered. Bodies and joints
// follow the same rule.
void PhysicsWorld::addCollider(Collider& c) {
    FM_ASSERT(c.slot_ < 0, "collider registered twice");
    c.slot_ = impl_->addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.slot_ < 0) return;
    int slot = c.slot_;
    // Cleared before the detach, so the component already counts as unregistered while the Impl
    // works on the saved index. A second call returns at the top.
    c.slot_ = -1;
    impl_->detachCollider(slot);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.slot_ >= 0) impl_->markCollider(c.slot_, false, true);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    FM_ASSERT(rb.slot_ < 0, "body registered twice");
    rb.slot_ = impl_->addBody(rb);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb.slot_ < 0) return;
    int slot = rb.slot_;
    rb.slot_ = -1;
    impl_->detachBody(slot);
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (rb.slot_ < 0) return;
    // Mesh colliders become hulls or meshes as the body turns dynamic or kinematic.
    for (int c : impl_->bodies[rb.slot_].colliders)
        impl_->markCollider(c, false, true);
    impl_->markBody(rb.slot_);
}

// Requires a registered body. The pointer stays owned by the body's entry, so callers use it at
// once and do not keep it.
btRigidBody* PhysicsWorld::Impl::rigid(const Rigidbody& rb) const {
    FM_ASSERT(rb.slot_ >= 0, "body not registered");
    return bodies[rb.slot_].body.get();
}

Vec3 PhysicsWorld::velocity(const Rigidbody& rb) const {
    return toVec(impl_->rigid(rb)->getLinearVelocity());
}

void PhysicsWorld::setVelocity(Rigidbody& rb, Vec3 v) {
    btRigidBody* b = impl_->rigid(rb);
    b->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // woke it.
    b->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& rb) const {
    return toVec(impl_->rigid(rb)->getAngularVelocity());
}

void PhysicsWorld::setAngularVelocity(Rigidbody& rb, Vec3 w) {
    btRigidBody* b = impl_->rigid(rb);
    b->setAngularVelocity(toBt(w));
    b->activate(true);
}

void PhysicsWorld::addForce(Rigidbody& rb, Vec3 force, ForceMode mode) {
    btRigidBody* b = impl_->rigid(rb);
    // Forces do not move static or kinematic bodies. Returning here also keeps the zero inverse
    // mass of a static body out of the division below.
    if (b->isStaticOrKinematicObject()) return;
    b->activate(true);
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet's own step cancels
            // again. With mass 2 and acceleration 3 the force is 3 / 0.5 = 6, and the velocity
            // changes by 6 * 0.5 * dt = 3 * dt.
            b->applyCentralForce(f / b->getInvMass());
            break;
    }
}

void PhysicsWorld::addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) {
    btRigidBody* b = impl_->rigid(rb);
    if (b->isStaticOrKinematicObject()) return;
    b->activate(true);
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
        case ForceMode::Acceleration:
            // The rotational counterpart of scaling by mass: inverting the inverse inertia tensor
            // gives the inertia, so the resulting angular acceleration is t whatever the body's
            // shape.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
    }
}

bool PhysicsWorld::isSleeping(const Rigidbody& rb) const {
    // A body that Bullet merely considers ready to sleep is in another state and still counts as
    // awake.
    return impl_->rigid(rb)->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(Rigidbody& rb) {
    impl_->rigid(rb)->activate(true);
}

void PhysicsWorld::addJoint(HingeJoint& j) {
    FM_ASSERT(j.slot_ < 0, "joint registered twice");
    Impl& m = *impl_;
    int slot;
    // Freed slots are reused, last freed first. Entries are never shifted, so the slot_ of other
    // joints stays valid.
    if (!m.freeJoints.empty()) {
        slot = m.freeJoints.back();
        m.freeJoints.pop_back();
    } else {
        slot = static_cast<int>(m.joints.size());
        m.joints.emplace_back();
    }
    m.joints[slot].joint = &j;
    j.slot_ = slot;
    // Bodies registered in the same activation may still lack their colliders.
    m.resolve();
    // Takes no joint argument, so the new entry must already be in the table when this runs.
    m.linkJoints();
}

void PhysicsWorld::removeJoint(HingeJoint& j) {
    if (j.slot_ < 0) return;
    JointEntry& e = impl_->joints[j.slot_];
    // The Bullet world holds a plain pointer to the constraint, so it must let go before the entry
    // is reset and the constraint destroyed.
    if (e.constraint) impl_->world->removeConstraint(e.constraint.get());
    e = JointEntry{};
    impl_->freeJoints.push_back(j.slot_);
    j.slot_ = -1;
}

bool PhysicsWorld::isLinked(const HingeJoint& j) const {
    return j.slot_ >= 0 && impl_->joints[j.slot_].constraint != nullptr;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (a.slot_ < 0 || b.slot_ < 0 || &a == &b) return;
    Impl& m = *impl_;
    // Stopping when the state already matches keeps duplicates out of the lists and the `ignoring`
    // count right.
    if (ignore == m.ignored(a.slot_, b.slot_)) return;
    auto link = [&m, ignore](int x, int y) {
        auto& list = m.colliders[x].ignored;
        if (ignore) {
            // `ignoring` counts colliders with a non-empty list, not pairs. Ignoring A-B raises it
            // to 2, and then A-C raises it to 3, since A is already counted.
            if (list.empty()) ++m.ignoring;
            list.push_back(y);
        } else {
            std::erase(list, y);
            if (list.empty()) --m.ignoring;
        }
    };
    link(a.slot_, b.slot_);
    link(b.slot_, a.slot_);
    // Bullet re-asks the pair filter only for new pairs: drop or re-add the objects.
    m.markCollider(a.slot_, false, true);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    return a.slot_ >= 0 && b.slot_ >= 0 && impl_->ignored(a.slot_, b.slot_);
}

}  // namespace eng
