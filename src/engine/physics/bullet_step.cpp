// One physics step: transforms into Bullet, the Bullet step, poses back into transforms.
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

using namespace bullet;

namespace bullet {

namespace {

/// The nearest solid obstacle a body's swept sphere meets on its way this step.
class SolidSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweep(btRigidBody& me, const btVector3& from, const btVector3& to,
               btOverlapFilterCallback* filter, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          me_(me),
          filter_(filter),
          allowedPenetration_(allowedPenetration) {
        m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == &me_) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        return !filter_ || filter_->needBroadphaseCollision(proxy, me_.getBroadphaseHandle());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (r.m_hitCollisionObject == &me_ || !r.m_hitCollisionObject->hasContactResponse())
            return 1;
        // Moving away from the surface is not a hit.
        btVector3 motion = m_convexToWorld - m_convexFromWorld;
        if (r.m_hitNormalLocal.dot(motion) >= -allowedPenetration_) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }

private:
    btRigidBody& me_;
    btOverlapFilterCallback* filter_;
    btScalar allowedPenetration_;
};

}  // namespace

// Slack around a swept sphere's box: a cast may report a hit a hair's breadth from contact.
constexpr btScalar kSweepSlack = 0.01f;

void SimWorld::planSweeps(btScalar timeStep) {
    sweeps_.clear();
    for (btRigidBody* body : sweptBodies) {
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        // Where Bullet's integration takes the origin; the rotation it predicts is not needed.
        const btVector3 from = body->getWorldTransform().getOrigin();
        const btVector3 to = from + body->getLinearVelocity() * timeStep;
        const btScalar threshold = body->getCcdMotionThreshold();
        if ((to - from).length2() <= threshold * threshold) continue;
        const btScalar r = body->getCcdSweptSphereRadius() + kSweepSlack;
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        lo -= btVector3(r, r, r);
        hi += btVector3(r, r, r);
        // Pairs are kept for overlapping broadphase leaves: past its own leaf the sweep may
        // meet objects no pair names, so only a sweep within it can be ruled out by pairs.
        const auto* leaf = static_cast<const btDbvtProxy*>(body->getBroadphaseHandle())->leaf;
        const bool inLeaf = leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi));
        const auto slot = static_cast<std::size_t>(body->getUserIndex());
        if (slot >= sweepOfSlot_.size()) sweepOfSlot_.resize(slot + 1, -1);
        sweepOfSlot_[slot] = static_cast<int>(sweeps_.size());
        sweeps_.push_back({body, from, to, lo, hi, !inLeaf});
    }
}

// A sweep can hit only a solid object whose box meets the swept box, and such an object's
// leaf overlaps the body's, so it is paired with the body: the sweeps of bodies with no
// such pair would find nothing.
void SimWorld::markObstacles() {
    btOverlappingPairCache* cache = getBroadphase()->getOverlappingPairCache();
    const int n = cache->getNumOverlappingPairs();
    const btBroadphasePair* pairs = n > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
    auto mark = [this](const btBroadphaseProxy* self, const btBroadphaseProxy* other) {
        const auto* obj = static_cast<const btCollisionObject*>(self->m_clientObject);
        if (obj->getUserIndex2() != kBody) return;
        const auto slot = static_cast<std::size_t>(obj->getUserIndex());
        if (slot >= sweepOfSlot_.size() || sweepOfSlot_[slot] < 0) return;
        Sweep& s = sweeps_[static_cast<std::size_t>(sweepOfSlot_[slot])];
        if (s.needed || s.body != obj) return;
        const auto* hit = static_cast<const btCollisionObject*>(other->m_clientObject);
        if (hit->hasContactResponse() &&
            TestAabbAgainstAabb2(s.lo, s.hi, other->m_aabbMin, other->m_aabbMax))
            s.needed = true;
    };
    for (int i = 0; i < n; ++i) {
        mark(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
        mark(pairs[i].m_pProxy1, pairs[i].m_pProxy0);
    }
}

// Bullet's pass also resets every body's hit fraction, which the integration does again
// before anything reads it (contacts here are discrete, never times of impact).
void SimWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
}

void SimWorld::integrateTransforms(btScalar timeStep) {
    saved_.clear();
    planSweeps(timeStep);
    if (!sweeps_.empty()) markObstacles();
    const btScalar allowed = getDispatchInfo().m_allowedCcdPenetration;
    for (const Sweep& s : sweeps_) {
        sweepOfSlot_[static_cast<std::size_t>(s.body->getUserIndex())] = -1;
        if (!s.needed) continue;
        btRigidBody* body = s.body;
        btSphereShape sphere(body->getCcdSweptSphereRadius());
        SolidSweep hit(*body, s.from, s.to, getPairCache()->getOverlapFilterCallback(), allowed);
        convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), s.from),
                        btTransform(btQuaternion::getIdentity(), s.to), hit, allowed);
        if (!hit.hasHit() || hit.m_closestHitFraction >= 1) continue;
        // Integrate only up to the obstacle; the contact there stops the body next step.
        btScalar f = hit.m_closestHitFraction;
        saved_.push_back({body, body->getLinearVelocity(), body->getAngularVelocity()});
        body->setLinearVelocity(body->getLinearVelocity() * f);
        body->setAngularVelocity(body->getAngularVelocity() * f);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const Saved& s : saved_) {
        s.body->setLinearVelocity(s.linear);
        s.body->setAngularVelocity(s.angular);
    }
}

}  // namespace bullet

void PhysicsWorld::Impl::syncToBullet() {
    if (staticsStale) {
        staticColliders.clear();
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].collider && colliders[i].body < 0)
                staticColliders.push_back(static_cast<int>(i));
        staticsStale = false;
    }
    // One walk: each body, then the colliders it carries while its records are at hand.
    const std::size_t marked = dirtyColliders.size();
    for (std::size_t slot = 0; slot < bodies.size(); ++slot) {
        if (!bodies[slot].rb) continue;
        syncBody(static_cast<int>(slot));
        for (int c : bodies[slot].collidersBySlot)
            syncCollider(c);
    }
    // Static colliders last: only they move broadphase bounds here, in slot order.
    for (int c : staticColliders)
        syncCollider(c);
    // Queued by slot, as a walk over the colliders would: resolve() hands colliders to their
    // bodies in this order, which is the order of their compound children.
    std::sort(dirtyColliders.begin() + static_cast<std::ptrdiff_t>(marked), dirtyColliders.end());
}

void PhysicsWorld::Impl::syncBody(int slot) {
    BodyEntry& e = bodies[slot];
    if (e.gameObject->layer() != e.layer || e.rb->isKinematic_ != e.kinematic) {
        markBody(slot);
        return;
    }
    btRigidBody& b = *e.body;
    const Transform& t = *e.transform;
    e.velocityBefore = e.kinematic ? Vec3(0, 0, 0) : toVec(b.getLinearVelocity());
    if (t.version() != e.version) {
        // Moved by its transform: kinematic bodies glide there during the step (Bullet
        // reads the motion state), dynamic ones jump there.
        btTransform pose = poseOf(t);
        if (e.kinematic) {
            e.velocityBefore = toVec((pose.getOrigin() - b.getWorldTransform().getOrigin()) / dt);
        } else {
            b.setWorldTransform(pose);
            b.setInterpolationWorldTransform(pose);
            b.activate(true);
        }
        e.motion->setWorldTransform(pose);
        e.version = t.version();
        followProxies(slot, pose);
    }
    e.before = b.getWorldTransform();
}

namespace {
bool sameTransform(const btTransform& a, const btTransform& b) {
    const btScalar eps = 1e-6f;
    return (a.getOrigin() - b.getOrigin()).length2() < eps * eps &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}
}  // namespace

void PhysicsWorld::Impl::syncCollider(int slot) {
    ColliderEntry& e = colliders[slot];
    if (!e.collider || e.queued) return;
    const Collider& c = *e.collider;
    if (e.gameObject->layer() != e.layer || c.isTrigger() != e.trigger) {
        markCollider(slot, false, true);
        return;
    }
    const Transform& t = *e.transform;
    const bool child = e.childOfBody();
    if (t.version() == e.version &&
        (!child || bodies[e.body].transform->version() == e.parentVersion))
        return;
    // Moved, re-parented or re-scaled by someone else.
    btTransform pose = shapePoseOf(c);
    e.version = t.version();
    if (child) e.parentVersion = bodies[e.body].transform->version();
    if (!ownerPathHolds(e)) {
        if (findBody(c.gameObject()) != e.body) {
            markCollider(slot, true, false);
            return;
        }
        recordOwnerPath(slot);
    }
    if (t.lossyScale() != e.scale) {
        markCollider(slot, false, true);
        return;
    }
    if (e.body < 0) {
        if (!e.object) return;
        e.object->setWorldTransform(pose);
        world->updateSingleAabb(e.object.get());
        return;
    }
    BodyEntry& b = bodies[e.body];
    btTransform offset = inversePoseOf(b) * pose;
    if (sameTransform(offset, e.offset)) return;
    e.offset = offset;
    if (e.child >= 0) {
        b.compound->updateChildTransform(e.child, offset, true);
        b.body->activate(true);
    } else if (e.object) {
        e.object->setWorldTransform(poseOf(*b.transform) * offset);
    }
}

const btTransform& PhysicsWorld::Impl::inversePoseOf(BodyEntry& b) {
    // Reading the pose leaves the transform clean, so any later move bumps its version.
    if (b.inverseVersion != b.transform->version() || !b.inverseKnown) {
        b.inverse = poseOf(*b.transform).inverse();
        b.inverseVersion = b.transform->version();
        b.inverseKnown = true;
    }
    return b.inverse;
}

void PhysicsWorld::Impl::followProxies(int bodySlot, const btTransform& pose) {
    for (int p : bodies[bodySlot].proxies) {
        ColliderEntry& ce = colliders[p];
        if (ce.object) ce.object->setWorldTransform(pose * ce.offset);
    }
}

void PhysicsWorld::Impl::snapshot(int bodySlot) {
    BodyEntry& e = bodies[bodySlot];
    // Reading the pose clears the dirty mark, so any later move bumps the version again.
    e.transform->position();
    e.version = e.transform->version();
    for (int c : e.colliders) {
        ColliderEntry& ce = colliders[c];
        if (!ce.collider) continue;
        // A direct child would be read only to be read again when the body next moves (an
        // arrow turns to its flight each step): its version and its body's, just read, tell
        // the same as a read pose would.
        if (ce.childOfBody()) {
            ce.parentVersion = e.version;
        } else {
            ce.transform->position();
        }
        ce.version = ce.transform->version();
    }
}

void PhysicsWorld::Impl::readBack() {
    gatherTriggerBoxes();
    // Objects of their own go first: the sweeps below meet them where their bodies are now.
    for (int slot : proxiedBodies) {
        const BodyEntry& e = bodies[slot];
        if (e.rb && !e.kinematic && e.body->isActive())
            followProxies(slot, e.body->getWorldTransform());
    }
    // One walk over the bodies: the pose into the transform, then the sweep of a fast body
    // through the trigger volumes; its candidates join the contacts' and fold with them.
    const bool sweeping = !triggerBoxes.empty();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyEntry& e = bodies[i];
        if (!e.rb || e.kinematic) continue;
        const int slot = static_cast<int>(i);
        if (e.body->isActive()) {
            const btTransform& w = e.body->getWorldTransform();
            e.transform->setPositionAndRotation(toVec(w.getOrigin()), toQuat(w.getRotation()));
            snapshot(slot);
        }
        if (sweeping && e.ccdRadius > 0) sweepTriggers(slot);
    }
    foldDuplicates();
}

void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    m.dt = dt;
    m.resolve();
    m.syncToBullet();
    m.resolve();
    // One Bullet step of exactly the engine's fixed step (Bullet's own default is 1/60 s).
    m.world->stepSimulation(dt, 1, dt);
    m.collectContacts();
    m.readBack();
}

void PhysicsWorld::afterFixedStep() {
    impl_->dispatchContacts();
}

}  // namespace eng
