/*
 * Acts as a handle on a body that PhysicsWorld simulates: onEnable adds it there, onDisable and
 * the destructor take it out. The test physics_ && slot_ >= 0 decides whether the other calls
 * reach that body; slot_ starts at -1 and this class does not write it, leaving that to its friend
 * PhysicsWorld. While the test holds, velocities are read from and written to the world, otherwise
 * they live in the component's own fields. Position and rotation go through the transform in both
 * cases.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

Rigidbody::~Rigidbody() {
    if (physics_ && slot_ >= 0) physics_->removeBody(*this);
}

void Rigidbody::describe(TypeInfo<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("collisionDetection", &Rigidbody::detection_, {"Discrete", "Continuous"});
}

// The setters store their field before calling this, so *this already holds the new value when the
// world is told. Outside the simulation the stored field is all that changes.
void Rigidbody::changed() {
    if (physics_ && slot_ >= 0) physics_->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    changed();
}
void Rigidbody::setDrag(float drag) {
    drag_ = drag;
    changed();
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    changed();
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    changed();
}
void Rigidbody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    changed();
}
void Rigidbody::setCollisionDetection(Detection d) {
    detection_ = d;
    changed();
}

Vec3 Rigidbody::velocity() const {
    return physics_ && slot_ >= 0 ? physics_->velocity(*this) : velocity_;
}
void Rigidbody::setVelocity(Vec3 v) {
    if (physics_ && slot_ >= 0)
        physics_->setVelocity(*this, v);
    else
        velocity_ = v;
}
Vec3 Rigidbody::angularVelocity() const {
    return physics_ && slot_ >= 0 ? physics_->angularVelocity(*this) : angularVelocity_;
}
void Rigidbody::setAngularVelocity(Vec3 w) {
    if (physics_ && slot_ >= 0)
        physics_->setAngularVelocity(*this, w);
    else
        angularVelocity_ = w;
}

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}
// The physics world sees the transform change before its next step and moves the body there.
void Rigidbody::setPosition(Vec3 p) {
    transform().setPosition(p);
}
void Rigidbody::setRotation(Quat q) {
    transform().setRotation(q);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (physics_ && slot_ >= 0) {
        physics_->addForce(*this, force, mode);
        return;
    }
    // Not simulated: only an immediate velocity change has a meaning to keep.
    float invMass = mass_ > 0 ? 1 / mass_ : 0;
    // With mass 2 an impulse of 10 adds 5, while VelocityChange adds the full 10. A mass of zero
    // or less makes an impulse add nothing.
    if (mode == ForceMode::Impulse) velocity_ += force * invMass;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
}

// Unlike addForce, this drops the torque in every mode when the body is not simulated.
void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (physics_ && slot_ >= 0) physics_->addTorque(*this, torque, mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 p = position();
    float dist = glm::length(p - center);
    // Refusing a zero radius here also protects the division by radius below.
    if (radius <= 0 || dist > radius) return;
    Vec3 from = center - Vec3(0, upwardsModifier, 0);
    Vec3 dir = p - from;
    float len = glm::length(dir);
    // A body exactly at the lowered center has no direction to be pushed in, so it goes straight
    // up.
    dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    // Force 100 at distance 4 of radius 10 gives 100 * 0.6 = 60. upwardsModifier only tilts the
    // direction, since dist is measured from the true center.
    float scale = 1 - dist / radius;
    addForce(dir * (force * scale), mode);
}

bool Rigidbody::isSleeping() const {
    return physics_ && slot_ >= 0 && physics_->isSleeping(*this);
}
void Rigidbody::wakeUp() {
    if (physics_ && slot_ >= 0) physics_->wakeUp(*this);
}

void Rigidbody::onEnable() {
    physics_ = world().subsystem<PhysicsWorld>();
    if (physics_) physics_->addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_ && slot_ >= 0) physics_->removeBody(*this);
}

}  // namespace eng
