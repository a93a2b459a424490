// PhysicsWorld: the physics subsystem. One Bullet step per engine fixed step, transforms kept
// in sync both ways, contact callbacks after each step, and the scene queries.
#pragma once

#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/subsystem.h"

#include <memory>
#include <vector>

namespace eng {

class Collider;
class HingeJoint;
class Rigidbody;
class TypeRegistry;
class World;

/// Contacts: after each step every touching collider pair is reported once. Trigger pairs
/// get enter, stay (each later step) and exit; solid pairs get collision enter when they
/// start touching. A pair is reported only when one side has a body (a kinematic body moved
/// by its transform counts, against static triggers too); solid pairs need a dynamic body.
/// A contact is heard by the components of the collider's own object and, when the collider
/// belongs to a body on another object, by the components of the body's object. Colliders
/// removed or disabled while touching get no exit. Removals made by callbacks are applied
/// after the last callback of the step.
class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(float dt) override;
    void afterFixedStep() override;

    const PhysicsSettings& settings() const;

    /// Stops (or restarts) contacts between two colliders; undone when either is disabled.
    /// Within one body's compound the physical contact only stops once every pair between
    /// the two bodies' colliders is ignored; callbacks for an ignored pair never come.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    /// The first collider along the ray within maxDistance.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {});
    /// Every collider touching the sphere, each once, nearest first.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, const QueryFilter& filter = {});
    /// The bodies of the colliders touching the sphere, each body once.
    std::vector<Rigidbody*> bodiesInSphere(Vec3 center, float radius,
                                           const QueryFilter& filter = {});

    // ---- used by the physics components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    Vec3 velocity(const Rigidbody& rb) const;
    void setVelocity(Rigidbody& rb, Vec3 v);
    Vec3 angularVelocity(const Rigidbody& rb) const;
    void setAngularVelocity(Rigidbody& rb, Vec3 w);
    void addForce(Rigidbody& rb, Vec3 force, ForceMode mode);
    void addTorque(Rigidbody& rb, Vec3 torque, ForceMode mode);
    bool isSleeping(const Rigidbody& rb) const;
    void wakeUp(Rigidbody& rb);
    void addJoint(HingeJoint& j);
    void removeJoint(HingeJoint& j);
    bool isLinked(const HingeJoint& j) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

/// Registers the physics component types.
void registerPhysicsTypes(TypeRegistry& types);
/// Adds a PhysicsWorld configured from the "physics" block of <dataDir>/settings.json.
void addPhysicsWorld(World& world);

}  // namespace eng
