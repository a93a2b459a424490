// Plain values shared by the physics components and queries: force modes, contacts, hits.
#pragma once

#include "base/maths.h"

#include <cstdint>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

/// How addForce treats its vector (dt is the fixed step, m the body's mass).
enum class ForceMode {
    Force,           // over one step: velocity change = force * dt / m
    Impulse,         // at once: velocity change = impulse / m
    VelocityChange,  // added to the velocity as it is
    Acceleration,    // over one step, ignoring mass: velocity change = a * dt
};

/// Layer bits: bit n stands for layer n.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

/// What onCollisionEnter receives: the other side of a new solid contact.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other body's object, or the other collider's own object when it has no body.
    GameObject* gameObject = nullptr;
    /// The other collider's body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other side's velocity minus this side's, as they were before the step that met.
    Vec3 relativeVelocity{0, 0, 0};
};

/// The first thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's body's object, or the collider's own object when it has no body.
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

/// Narrows a query: layers to look at, whether trigger volumes count, and whose colliders to
/// skip (an object and everything below it, typically the caster's root).
struct QueryFilter {
    std::uint32_t layerMask = kAllLayers;
    bool ignoreTriggers = false;
    const GameObject* ignoreObject = nullptr;
};

}  // namespace eng
