// Private to the physics folder: the Bullet world behind PhysicsWorld, and the records that
// tie colliders, bodies and joints to Bullet objects. Only physics .cpp files include this.
#pragma once

#include "engine/physics/physics_world.h"
#include "engine/scene/ref.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Transform;
class GameObject;

namespace bullet {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

/// What a Bullet object stands for; kept in its user index 2, the slot in user index 1.
enum Kind : int { kStaticCollider = 1, kBody = 2, kProxy = 3 };

/// One registered collider. The fields read for every collider each step come first, so
/// those passes touch one cache line of a collider that did not move.
struct ColliderEntry {
    Collider* collider = nullptr;      // null while the slot is free or being removed
    GameObject* gameObject = nullptr;  // the collider's, kept to skip two indirections
    Transform* transform = nullptr;    // likewise
    std::uint32_t version = 0;         // transform version last read
    std::uint32_t parentVersion = 0;   // its body's, for a child of the body's own object
    std::uint32_t generation = 0;
    int body = -1;   // owning body slot, -1 for a static collider
    int child = -1;  // index in the body's compound; -1 when it has its own object
    int layer = 0;
    bool trigger = false;
    bool ownerDirty = true;
    bool shapeDirty = true;
    bool queued = false;
    // The objects from the collider's own up to its body's (up to the root when static), as
    // they were when the owner was last found: while the chain is the same the owner is too,
    // since every body registered or removed re-marks the colliders it may own. The first
    // few are kept here, any further ones in ownerPathRest.
    static constexpr int kPathHere = 3;
    int ownerPathLength = 0;
    /// On a direct child of its body's object: its pose is not read back after a step, its
    /// body's version tells of the moves it then misses.
    bool childOfBody() const { return body >= 0 && ownerPathLength == 2; }
    const GameObject* ownerPath[kPathHere] = {};
    std::unique_ptr<btCollisionObject> object;        // a static collider's or a proxy's object
    btTransform offset = btTransform::getIdentity();  // pose relative to the owning body
    Vec3 scale{1, 1, 1};                              // lossy scale the shape was built with
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // triangles a concave shape points into
    std::vector<int> ignored;              // collider slots it does not touch
    std::vector<const GameObject*> ownerPathRest;
};

/// One registered body, the fields every step reads first.
struct BodyEntry {
    Rigidbody* rb = nullptr;
    GameObject* gameObject = nullptr;  // the body's, kept to skip two indirections
    Transform* transform = nullptr;    // likewise
    std::unique_ptr<btRigidBody> body;
    std::uint32_t version = 0;
    std::uint32_t generation = 0;
    int layer = 0;
    float ccdRadius = 0;  // 0: discrete
    bool kinematic = false;
    bool queued = false;
    Vec3 velocityBefore{0, 0, 0};
    btTransform before = btTransform::getIdentity();  // pose before the current step
    // The inverse of the transform's pose at version inverseVersion, shared by its colliders.
    btTransform inverse = btTransform::getIdentity();
    std::uint32_t inverseVersion = 0;
    bool inverseKnown = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::vector<int> colliders;  // every collider it carries
    // The same by slot: the order their moves reach the compound (its tree of children
    // depends on the order of updates).
    std::vector<int> collidersBySlot;
    std::vector<int> children;  // those in the compound, by child index
    std::vector<int> proxies;   // those with an object of their own
};

/// One hinge.
struct JointEntry {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    int bodyA = -1, bodyB = -1;
    bool hadBody = false;  // linked to a body once: never falls back to the world
};

/// A pair of colliders, smaller slot first.
struct PairKey {
    int a = -1, b = -1;
    std::uint32_t genA = 0, genB = 0;
    std::uint64_t key() const {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    }
};

/// A pair touching after this step.
struct Candidate {
    PairKey pair;
    bool trigger = false;
    float distance = 0;  // deepest contact; <= slop counts as touching
    float fraction = 0;  // when a swept body reached it within the step (0..1)
};

/// A pair being reported.
struct Tracked {
    PairKey pair;
    bool trigger = false;
};

struct Event {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind;
    Ref<Collider> a, b;
    Vec3 relative{0, 0, 0};  // b's velocity minus a's
    float fraction = 0;
};

/// Pairs objects by layer, by "one side has a body", and by ignored collider pairs.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    PhysicsWorld::Impl& impl_;
};

/// Bullet clamps fast bodies only when their shape is convex; ours are compounds, so they
/// are swept here with their swept sphere before Bullet integrates.
class SimWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    std::vector<btRigidBody*> sweptBodies;

protected:
    void integrateTransforms(btScalar timeStep) override;
    /// Bullet makes predictive contacts only for bodies of convex shape, and a body's shape
    /// here is its compound (or the empty shape): its pass would predict every body's pose
    /// only to drop it.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    /// A body moving further than its threshold this step, and the box its sphere sweeps.
    struct Sweep {
        btRigidBody* body;
        btVector3 from, to, lo, hi;
        bool needed;  // something solid may lie on the way
    };
    struct Saved {
        btRigidBody* body;
        btVector3 linear, angular;
    };
    void planSweeps(btScalar timeStep);
    void markObstacles();
    std::vector<Sweep> sweeps_;
    std::vector<int> sweepOfSlot_;  // index in sweeps_ by body slot, -1 for none
    std::vector<Saved> saved_;
};

}  // namespace bullet

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsSettings s);
    ~Impl();

    /// Bullet's pools start at 4096 contact manifolds (3.5 MiB); a level touches tens of them,
    /// and past the pool Bullet takes more from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    PhysicsSettings settings;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    bullet::PairFilter filter{*this};
    btEmptyShape emptyShape;  // stands in for a body with no solid collider of its own
    std::unique_ptr<bullet::SimWorld> world;

    std::vector<bullet::ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::vector<bullet::BodyEntry> bodies;
    std::vector<int> freeBodies;
    std::vector<bullet::JointEntry> joints;
    std::vector<int> freeJoints;
    std::vector<int> dirtyColliders, dirtyBodies;
    std::vector<int> proxiedBodies;     // bodies with colliders of their own objects
    std::vector<int> staticColliders;   // registered colliders with no body, by slot
    bool staticsStale = true;           // an owner may have changed since they were listed
    std::vector<int> triggerColliders;  // triggers with an object of their own, by slot
    bool triggersStale = true;          // an object or a flag may have changed since
    // Freed once the compounds that may still point at them are rebuilt.
    std::vector<std::unique_ptr<btTriangleMesh>> deadMeshes;
    std::vector<std::unique_ptr<btCollisionShape>> deadShapes;
    std::vector<std::unique_ptr<btCollisionObject>> deadObjects;

    std::vector<bullet::Tracked> tracked, nextTracked;
    std::vector<bullet::Candidate> candidates;
    std::vector<bullet::Event> events;
    struct TriggerBox {
        btVector3 lo, hi;
        int group, mask, body;
    };
    std::vector<TriggerBox> triggerBoxes;  // this step's trigger volumes, for the sweep filter
    btVector3 triggersLo, triggersHi;      // the box around all of them
    std::vector<std::pair<int, float>> sweepHits;
    bool dispatching = false;
    std::vector<int> pendingColliderRemovals, pendingBodyRemovals;
    int ignoring = 0;  // colliders with ignore entries
    float dt = 0.02f;

    // ---- structure (bullet_structure.cpp) ----
    int addCollider(Collider& c);
    void detachCollider(int slot);
    void finishColliderRemoval(int slot);
    int addBody(Rigidbody& rb);
    void detachBody(int slot);
    void finishBodyRemoval(int slot);
    void markCollider(int slot, bool owner, bool shape);
    void markBody(int slot);
    void markSubtree(const GameObject& root);
    void resolve();
    int findBody(const GameObject& go) const;
    void recordOwnerPath(int slot);
    bool ownerPathHolds(const bullet::ColliderEntry& e) const;
    void assignOwner(int slot);
    void buildShape(int slot);
    void placeStatic(int slot);
    void rebuildBody(int slot);
    void removeObject(std::unique_ptr<btCollisionObject>& obj);
    void removeJointsOf(int bodySlot);
    void linkJoints();

    // ---- stepping (bullet_step.cpp) ----
    /// Transforms moved since the last step into Bullet: bodies, the colliders they carry,
    /// static colliders.
    void syncToBullet();
    void syncBody(int slot);
    void syncCollider(int slot);
    const btTransform& inversePoseOf(bullet::BodyEntry& b);
    void followProxies(int bodySlot, const btTransform& pose);
    /// After the step: poses into transforms, fast bodies swept through trigger volumes.
    void readBack();
    void snapshot(int bodySlot);

    // ---- contacts (bullet_contacts.cpp) ----
    void collectContacts();
    void sweepTriggers(int bodySlot);
    void foldDuplicates();
    void gatherTriggerBoxes();
    bool nearTrigger(int bodySlot, const btTransform& after) const;
    void dispatchContacts();
    void deliver(const bullet::Event& e);

    // ---- lookups ----
    int colliderOf(const btCollisionObject* obj, int childIndex) const;
    int bodyOf(const btCollisionObject* obj) const;
    bool ignored(int a, int b) const;
    bool objectsIgnored(const btCollisionObject* a, const btCollisionObject* b) const;
    bullet::PairKey pairOf(int a, int b) const;
    btRigidBody* rigid(const Rigidbody& rb) const;
};

/// World pose of a transform as a Bullet transform (no scale).
btTransform poseOf(const Transform& t);
/// World pose of a collider's shape: its transform's pose moved to the scaled center.
btTransform shapePoseOf(const Collider& c);

}  // namespace eng
