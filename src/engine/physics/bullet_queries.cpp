// Scene queries: the first collider along a ray, the colliders touching a sphere.
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

using namespace bullet;

namespace {

// The walk starts at `go` itself, so an object counts as under itself; a null `root` matches
// nothing, because the loop ends before comparing null.
bool isUnder(const GameObject& go, const GameObject* root) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (g == root) return true;
    return false;
}

/// Object-level part of a filter: layer and trigger flag, shared by every collider of it.
bool objectPasses(const btBroadphaseProxy* proxy, const QueryFilter& f) {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Objects that carry no collider or body kind are not results, and their user index must not
    // be read as a slot.
    if (obj->getUserIndex2() < kStaticCollider) return false;
    if (f.ignoreTriggers && !obj->hasContactResponse()) return false;
    // Only the object's layer group is tested against the query's mask; the object's own collision
    // mask plays no part, so a query can find layers that would not collide with each other.
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & f.layerMask) != 0;
}

// Runs per hit rather than per object, because the children of one compound can belong to
// different game objects. The slot is -1 when colliderOf() finds a body without children.
bool colliderPasses(const PhysicsWorld::Impl& m, int slot, const QueryFilter& f) {
    if (slot < 0 || !m.colliders[slot].collider) return false;
    return !f.ignoreObject || !isUnder(m.colliders[slot].collider->gameObject(), f.ignoreObject);
}

class RayQuery : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const PhysicsWorld::Impl& m, const QueryFilter& f) : m_(m), f_(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return objectPasses(proxy, f_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex;
        // colliderOf() needs it to pick the collider out of the body.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int slot = m_.colliderOf(r.m_collisionObject, child);
        // A rejected hit must leave the fraction unchanged: shortening the ray here would hide
        // acceptable colliders behind an ignored one.
        if (!colliderPasses(m_, slot, f_) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        slot_ = slot;
        // A local normal needs only the object's rotation, so the basis is applied without the
        // origin.
        normal_ = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    int slot_ = -1;
    btVector3 normal_{0, 0, 0};

private:
    const PhysicsWorld::Impl& m_;
    const QueryFilter& f_;
};

class SphereQuery : public btCollisionWorld::ContactResultCallback {
public:
    SphereQuery(const PhysicsWorld::Impl& m, const QueryFilter& f, const btCollisionObject& probe)
        : m_(m), f_(f), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return objectPasses(proxy, f_); }

    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points that are close but still apart; a positive distance means a
        // gap, so they are dropped.
        if (p.getDistance() > 0) return 0;
        // The probe can arrive on either side of the contact, and the child index has to come from
        // the same side as the other object.
        bool probeFirst = w0->getCollisionObject() == &probe_;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        int slot = m_.colliderOf(other, probeFirst ? i1 : i0);
        if (colliderPasses(m_, slot, f_)) slots.push_back(slot);
        return 0;
    }

    // Gets one entry per accepted contact point, so a slot can repeat until overlapSphere()
    // removes the duplicates.
    std::vector<int> slots;

private:
    const PhysicsWorld::Impl& m_;
    const QueryFilter& f_;
    const btCollisionObject& probe_;
};

}  // namespace

// On a miss `hit` is left untouched. `direction` need not be unit length: (0, 0, 2) with
// maxDistance 10 casts 10 units along z, and a hit fraction of 0.25 gives a distance of 2.5.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) {
    Impl& m = *impl_;
    m.resolve();
    float len = glm::length(direction);
    // Rejects a near-zero direction before the division below.
    if (len < 1e-9f || maxDistance <= 0) return false;
    Vec3 dir = direction / len;
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayQuery q(m, filter);
    m.world->rayTest(from, to, q);
    if (q.slot_ < 0) return false;
    // Not null: colliderPasses() refused slots without a collider.
    Collider& c = *m.colliders[q.slot_].collider;
    hit.collider = &c;
    hit.rigidbody = c.attachedRigidbody();
    hit.gameObject = &c.attachedObject();
    hit.distance = q.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(toVec(q.normal_));
    return true;
}

// Results are ordered by the distance from `center` to each collider's transform position, not to
// its surface; equal distances keep slot order.
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   const QueryFilter& filter) {
    Impl& m = *impl_;
    m.resolve();
    // A zero or negative radius still tests a tiny sphere around the point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereQuery q(m, filter, probe);
    m.world->contactTest(&probe, q);
    // Sorting puts equal slots side by side for unique(): 7, 2, 7 becomes 2, 7.
    std::sort(q.slots.begin(), q.slots.end());
    q.slots.erase(std::unique(q.slots.begin(), q.slots.end()), q.slots.end());
    std::vector<Collider*> out;
    for (int s : q.slots)
        out.push_back(m.colliders[s].collider);
    auto dist = [center](const Collider* c) {
        return glm::length(c->transform().position() - center);
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Collider* a, const Collider* b) { return dist(a) < dist(b); });
    return out;
}

// A body with several touching colliders is listed once, at the place of its first collider in
// overlapSphere()'s order; colliders without a body are skipped.
std::vector<Rigidbody*> PhysicsWorld::bodiesInSphere(Vec3 center, float radius,
                                                     const QueryFilter& filter) {
    std::vector<Rigidbody*> out;
    for (Collider* c : overlapSphere(center, radius, filter)) {
        Rigidbody* rb = c->attachedRigidbody();
        if (rb && std::find(out.begin(), out.end(), rb) == out.end()) out.push_back(rb);
    }
    return out;
}

}  // namespace eng
