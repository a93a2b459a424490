// Rigidbody: makes its object move under physics (or, kinematic, by its transform), carrying
// the colliders of its object and of children without their own body.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    enum class Detection { Discrete, Continuous };

    ~Rigidbody() override;
    static void describe(TypeInfo<Rigidbody>& t);

    float mass() const { return mass_; }
    void setMass(float mass);
    /// Linear drag: velocity decays as exp(-drag * t); angular drag likewise.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// A kinematic body is moved by its transform only and pushes dynamic bodies aside.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    /// Continuous: the body is swept each step, so a fast thin body cannot pass through a
    /// thin wall, and it reports every trigger volume it sweeps through.
    Detection collisionDetection() const { return detection_; }
    void setCollisionDetection(Detection d);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `center` (lowered by `upwardsModifier`), scaled down
    /// linearly with distance from `center` to nothing at `radius`.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Detection detection_ = Detection::Discrete;
    // Held while the body is not simulated, handed over when it is.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
};

}  // namespace eng
