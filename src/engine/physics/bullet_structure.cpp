// Which Bullet objects exist: colliders and bodies registered, owners found, compounds built.
#include "base/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

using namespace bullet;

// Registration hands out slots in the collider and body tables, and later changes are queued by
// slot through markCollider() and markBody(). resolve() works off the queues in a fixed order:
// owners, shapes, bodies with their compounds, then joints. A collider with no body above it
// becomes a static object; one with a body joins that body's compound or gets a separate object
// that follows it. Bullet holds raw pointers to what the entries own, so replaced shapes, meshes
// and objects are parked in the dead lists and freed at the end of resolve(). Slots are reused,
// with a generation count telling the old user from the new.
btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Just the centre goes through the full transform; the scale itself is baked into the shape by
// buildShape(). An unrotated collider at (1,0,0) with scale 2 and centre (0,1,0) gives the origin
// (1,2,0).
btTransform shapePoseOf(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(c.shape().center)));
}

PhysicsWorld::Impl::Impl(PhysicsSettings s) : settings(std::move(s)) {
    // The world keeps these pointers, so the dispatcher, broadphase, solver and config must be
    // declared before it in Impl and thus outlive it.
    world = std::make_unique<SimWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(toBt(settings.gravity));
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are re-bounded when they move; nothing else needs a per-step refresh.
    world->setForceUpdateAllAabbs(false);
}

// The entry tables are declared after the world and so are destroyed before it. Everything is
// unhooked here first, or the world would be torn down holding pointers to freed objects.
// Constraints go before the bodies they refer to.
PhysicsWorld::Impl::~Impl() {
    for (JointEntry& j : joints)
        if (j.constraint) world->removeConstraint(j.constraint.get());
    for (BodyEntry& b : bodies)
        if (b.body && b.body->isInWorld()) world->removeRigidBody(b.body.get());
    for (ColliderEntry& c : colliders)
        if (c.object) world->removeCollisionObject(c.object.get());
    // Objects taken out of the world earlier have no broadphase handle left, so they are skipped.
    for (auto& o : deadObjects)
        if (o->getBroadphaseHandle()) world->removeCollisionObject(o.get());
}

// ---------------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------------

int PhysicsWorld::Impl::addCollider(Collider& c) {
    // Reuses the slot freed last, or grows the table. Nothing enters Bullet here: the entry is
    // queued, and resolve() finds its owner and builds its shape.
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<int>(colliders.size());
        colliders.emplace_back();
    }
    ColliderEntry& e = colliders[slot];
    e.collider = &c;
    e.gameObject = &c.gameObject();
    e.transform = &c.transform();
    markCollider(slot, true, true);
    return slot;
}

// Clearing the collider pointer at once makes markCollider() and resolve() pass over the slot,
// even if the rest of the removal has to wait.
void PhysicsWorld::Impl::detachCollider(int slot) {
    ColliderEntry& e = colliders[slot];
    e.collider = nullptr;
    // The counter holds the number of colliders with a non-empty ignore list, and the lists are
    // symmetric. If A and B ignore just each other it stands at 2; detaching A takes one off for A
    // and one for B.
    if (!e.ignored.empty()) --ignoring;
    for (int other : e.ignored) {
        auto& list = colliders[other].ignored;
        std::erase(list, slot);
        if (list.empty()) --ignoring;
    }
    e.ignored.clear();
    // During dispatch the slot is merely noted, so its object, shape and number stay in place
    // until the removal is finished later.
    if (dispatching)
        pendingColliderRemovals.push_back(slot);
    else
        finishColliderRemoval(slot);
}

void PhysicsWorld::Impl::finishColliderRemoval(int slot) {
    ColliderEntry& e = colliders[slot];
    // The body's compound still points at this shape until the queued rebuild, which is why the
    // shape is parked below and not freed.
    if (e.body >= 0) {
        std::erase(bodies[e.body].colliders, slot);
        markBody(e.body);
    }
    removeObject(e.object);
    if (e.shape) deadShapes.push_back(std::move(e.shape));
    if (e.mesh) deadMeshes.push_back(std::move(e.mesh));
    // The generation must survive the reset: pair records carry it, so a pair recorded for the old
    // collider differs from one for the slot's next user.
    std::uint32_t gen = e.generation + 1;
    e = ColliderEntry{};
    staticsStale = triggersStale = true;
    e.generation = gen;
    freeColliders.push_back(slot);
}

// Unlike a collider, a body is built in Bullet immediately. It has no colliders yet, so it starts
// on the empty shape with group and mask 0, and takes on its colliders in the next resolve().
int PhysicsWorld::Impl::addBody(Rigidbody& rb) {
    int slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = static_cast<int>(bodies.size());
        bodies.emplace_back();
    }
    BodyEntry& e = bodies[slot];
    e.rb = &rb;
    e.gameObject = &rb.gameObject();
    e.transform = &rb.transform();
    rebuildBody(slot);
    // detachBody() saves the velocities into the Rigidbody, so one that is registered again picks
    // up the motion it had.
    e.body->setLinearVelocity(toBt(rb.velocity_));
    e.body->setAngularVelocity(toBt(rb.angularVelocity_));
    // Colliders below may have been static or carried by a body higher up. Their owners are looked
    // up later, since findBody() goes by the Rigidbody's slot_, which is not set here.
    markSubtree(rb.gameObject());
    return slot;
}

void PhysicsWorld::Impl::detachBody(int slot) {
    BodyEntry& e = bodies[slot];
    e.rb->velocity_ = toVec(e.body->getLinearVelocity());
    e.rb->angularVelocity_ = toVec(e.body->getAngularVelocity());
    // From here on findBody() no longer accepts this body and resolve() does not rebuild it, even
    // while the removal is pending.
    e.rb = nullptr;
    if (dispatching)
        pendingBodyRemovals.push_back(slot);
    else
        finishBodyRemoval(slot);
}

void PhysicsWorld::Impl::finishBodyRemoval(int slot) {
    // Constraints refer to the btRigidBody, so they leave the world before it does.
    removeJointsOf(slot);
    BodyEntry& e = bodies[slot];
    for (int c : e.colliders) {
        ColliderEntry& ce = colliders[c];
        removeObject(ce.object);
        ce.body = -1;
        ce.child = -1;
        // The shape flag matters as well as the owner flag. With no other body above,
        // assignOwner() finds -1 equal to -1 and returns early, so this flag alone gets the
        // collider its static shape and object.
        markCollider(c, true, true);
    }
    if (e.body->isInWorld()) world->removeRigidBody(e.body.get());
    deadObjects.push_back(std::move(e.body));
    if (e.compound) deadShapes.push_back(std::move(e.compound));
    std::uint32_t gen = e.generation + 1;
    e = BodyEntry{};
    e.generation = gen;
    freeBodies.push_back(slot);
    // The list holds raw pointers and would otherwise go on naming this body until the next
    // resolve().
    world->sweptBodies.clear();  // both rebuilt by resolve()
    proxiedBodies.clear();
    triggersStale = true;
    // Keeps resolve() from returning early when the body carried no colliders.
    markBody(-1);
}

// Requests add up: the flags are or-ed, so a later owner-only request does not cancel an earlier
// shape request, and the queued flag keeps the slot from being listed again.
void PhysicsWorld::Impl::markCollider(int slot, bool owner, bool shape) {
    ColliderEntry& e = colliders[slot];
    if (!e.collider) return;
    staticsStale = triggersStale = true;
    e.ownerDirty |= owner;
    e.shapeDirty |= shape;
    if (!e.queued) {
        e.queued = true;
        dirtyColliders.push_back(slot);
    }
}

// Slot -1 only asks resolve() to rebuild the list of swept bodies.
void PhysicsWorld::Impl::markBody(int slot) {
    if (slot >= 0) {
        BodyEntry& e = bodies[slot];
        // A body dirtied by several colliders is queued once and so rebuilt once; one being
        // removed is not queued.
        if (!e.rb || e.queued) return;
        e.queued = true;
    }
    dirtyBodies.push_back(slot);
}

// Asks for new owners alone. assignOwner() raises the shape flag itself if the owner turns out to
// have changed.
void PhysicsWorld::Impl::markSubtree(const GameObject& root) {
    root.visit(false, [this](const GameObject& go) {
        for (Collider* c : go.getComponents<Collider>())
            if (c->slot_ >= 0) markCollider(c->slot_, true, false);
        return true;
    });
}

// The nearest registered body wins, starting with the object itself. Comparing the entry's rb with
// the component passes over a body whose removal has begun, so the search goes on to its
// ancestors.
int PhysicsWorld::Impl::findBody(const GameObject& go) const {
    for (const GameObject* g = &go; g; g = g->parent()) {
        const Rigidbody* rb = g->getComponent<Rigidbody>();
        if (rb && rb->slot_ >= 0 && bodies[rb->slot_].rb == rb) return rb->slot_;
    }
    return -1;
}

// The path includes both ends. A collider two levels below its body records itself, the parent and
// the body, length 3, which just fits the fixed array; a fourth object goes to ownerPathRest.
void PhysicsWorld::Impl::recordOwnerPath(int slot) {
    ColliderEntry& e = colliders[slot];
    const GameObject* end = e.body >= 0 ? bodies[e.body].gameObject : nullptr;
    e.ownerPathLength = 0;
    e.ownerPathRest.clear();
    for (const GameObject* g = e.gameObject; g; g = g->parent()) {
        if (e.ownerPathLength < ColliderEntry::kPathHere)
            e.ownerPath[e.ownerPathLength] = g;
        else
            e.ownerPathRest.push_back(g);
        ++e.ownerPathLength;
        if (g == end) break;
    }
}

bool PhysicsWorld::Impl::ownerPathHolds(const ColliderEntry& e) const {
    // On its body's own object a collider keeps that body wherever the object goes.
    if (e.body >= 0 && e.ownerPathLength == 1) return true;
    const GameObject* g = e.gameObject;
    for (int i = 0; i < e.ownerPathLength; ++i) {
        const GameObject* step =
            i < ColliderEntry::kPathHere
                ? e.ownerPath[i]
                : e.ownerPathRest[static_cast<std::size_t>(i - ColliderEntry::kPathHere)];
        // If the chain has become shorter, g is null here and differs from the recorded object, so
        // parent() is not called on null.
        if (g != step) return false;
        g = g->parent();
    }
    // A static collider's chain must still end at its root.
    return e.body >= 0 || g == nullptr;
}

// ---------------------------------------------------------------------------------------------
// Resolution: owners, shapes, compounds
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::resolve() {
    // Joints are linked behind this test too, so a change that concerns joints alone needs
    // something in a queue; markBody(-1) is enough.
    if (dirtyColliders.empty() && dirtyBodies.empty()) return;
    // Owners first: a collider changing hands dirties both bodies.
    for (std::size_t i = 0; i < dirtyColliders.size(); ++i) {
        ColliderEntry& e = colliders[dirtyColliders[i]];
        if (e.collider && e.ownerDirty) assignOwner(dirtyColliders[i]);
    }
    // A second pass, because buildShape() picks a hull or a triangle mesh by e.body, which has to
    // be settled first.
    for (int slot : dirtyColliders) {
        ColliderEntry& e = colliders[slot];
        e.queued = false;
        // A slot freed and reused before this call can be listed twice. The first visit clears
        // shapeDirty, so the second stops here.
        if (!e.collider || !e.shapeDirty) continue;
        buildShape(slot);
        if (e.body >= 0)
            markBody(e.body);
        else
            placeStatic(slot);
    }
    dirtyColliders.clear();
    bool rebuiltAny = false;
    // Rebuilding queues more entries (the swept-body list), so walk by index.
    for (std::size_t i = 0; i < dirtyBodies.size(); ++i) {
        // Copied by value, since the rebuild can reallocate the queue. Each rebuild appends a -1,
        // which appends nothing itself, so the walk ends: {4} grows to {4, -1}.
        int slot = dirtyBodies[i];
        rebuiltAny = true;
        if (slot < 0 || !bodies[slot].rb) continue;
        bodies[slot].queued = false;
        rebuildBody(slot);
    }
    dirtyBodies.clear();
    if (rebuiltAny) {
        world->sweptBodies.clear();
        proxiedBodies.clear();
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            const BodyEntry& e = bodies[b];
            if (!e.rb) continue;
            if (e.ccdRadius > 0) world->sweptBodies.push_back(e.body.get());
            if (!e.proxies.empty()) proxiedBodies.push_back(static_cast<int>(b));
        }
    }
    // Comes after the rebuilds because the hinge pivots are worked out from the poses they set.
    linkJoints();
    // Users are freed before what they use: objects point at shapes, and concave shapes point at
    // their triangle meshes.
    deadObjects.clear();
    deadShapes.clear();
    deadMeshes.clear();
}

void PhysicsWorld::Impl::assignOwner(int slot) {
    ColliderEntry& e = colliders[slot];
    e.ownerDirty = false;
    int owner = findBody(e.collider->gameObject());
    if (owner == e.body) {
        // The owner can stay the same while the objects in between change, so the path is recorded
        // afresh.
        recordOwnerPath(slot);
        return;
    }
    if (e.body >= 0) {
        std::erase(bodies[e.body].colliders, slot);
        markBody(e.body);
    }
    // Drops the static or following object it had under the old owner; a collider inside a
    // compound has none, and the call does nothing.
    removeObject(e.object);
    e.body = owner;
    e.child = -1;
    e.shapeDirty = true;  // a mesh becomes its hull on a body
    // The new body is not marked here. The shape flag set above makes the second pass of resolve()
    // do that, after the new shape exists.
    if (owner >= 0) bodies[owner].colliders.push_back(slot);
    recordOwnerPath(slot);
}

namespace {

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Returns null for unusable triangles, and the collider then gets no Bullet object. A hull is
// built from the vertices alone, yet the triangles are checked for it too. For a concave shape,
// mesh receives the triangle storage, which the shape points into and which must outlive it.
std::unique_ptr<btCollisionShape> meshShape(const ShapeDesc& d, Vec3 scale, bool hull,
                                            std::unique_ptr<btTriangleMesh>& mesh,
                                            const std::string& owner) {
    const auto& v = *d.vertices;
    const auto& tri = *d.triangles;
    // Four indices fail because they are not triples, and index 8 fails with 8 vertices, since the
    // last valid one is 7.
    bool bad =
        tri.empty() || tri.size() % 3 != 0 || std::any_of(tri.begin(), tri.end(), [&v](int i) {
            return i < 0 || static_cast<std::size_t>(i) >= v.size();
        });
    if (bad) {
        log::warn(
            "MeshCollider on \"{}\": needs index triples into {} vertices, got {} indices; "
            "it collides with nothing",
            owner, v.size(), tri.size());
        return nullptr;
    }
    if (hull || d.convex) {
        auto shape = std::make_unique<btConvexHullShape>();
        // Passing false skips recomputing the bounds for each point; recalcLocalAabb() does it
        // once at the end, after the margin is set.
        for (Vec3 p : v)
            shape->addPoint(toBt(p * scale), false);
        shape->setMargin(0.01f);  // Bullet's 4 cm would visibly inflate small hulls
        shape->recalcLocalAabb();
        return shape;
    }
    mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < tri.size(); i += 3)
        mesh->addTriangle(toBt(v[tri[i]] * scale), toBt(v[tri[i + 1]] * scale),
                          toBt(v[tri[i + 2]] * scale));
    return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
}

// Height counts the round caps, while Bullet wants just the cylinder between them. Radius 0.5 and
// height 2 along y with scale (1,3,1) give r = 0.5 and a cylinder of 2 * 3 - 1 = 5. A height below
// the diameter gives 0, which is a sphere.
std::unique_ptr<btCollisionShape> capsuleShape(const ShapeDesc& d, Vec3 s) {
    int axis = std::clamp(d.direction, 0, 2);
    float along = std::fabs(s[axis]);
    float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    float r = std::max(d.radius * across, 1e-4f);
    float cylinder = std::max(d.height * along - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace

// Needs e.body to be current. Besides the shape it stores the scale, layer and trigger flag that
// placeStatic() and rebuildBody() read. The shape stays null when a mesh is rejected.
void PhysicsWorld::Impl::buildShape(int slot) {
    ColliderEntry& e = colliders[slot];
    e.shapeDirty = false;
    Collider& c = *e.collider;
    if (e.shape) deadShapes.push_back(std::move(e.shape));
    if (e.mesh) deadMeshes.push_back(std::move(e.mesh));
    e.scale = c.transform().lossyScale();
    e.layer = c.gameObject().layer();
    e.trigger = c.isTrigger();
    ShapeDesc d = c.shape();
    Vec3 s = e.scale;
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            // Bullet takes half extents, and abs keeps a mirrored scale from making them negative:
            // size (2,1,4) with scale (1,-2,1) gives (1,1,2).
            e.shape = std::make_unique<btBoxShape>(toBt(glm::abs(d.size * s) * 0.5f));
            break;
        case ShapeDesc::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 with scale
            // (1,2,3) becomes 1.5. The floor keeps a zero scale from giving a zero radius.
            e.shape = std::make_unique<btSphereShape>(std::max(d.radius * maxAbs(s), 1e-4f));
            break;
        case ShapeDesc::Kind::Capsule:
            e.shape = capsuleShape(d, s);
            break;
        case ShapeDesc::Kind::Mesh:
            e.shape = meshShape(d, s, e.body >= 0, e.mesh, c.name());
            break;
    }
}

void PhysicsWorld::Impl::placeStatic(int slot) {
    ColliderEntry& e = colliders[slot];
    removeObject(e.object);
    e.collider->transform().position();  // read, so that any later move shows
    e.version = e.collider->transform().version();
    // The version is noted before this exit, so a collider without a shape still has an up-to-date
    // one.
    if (!e.shape) return;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.get());
    obj->setWorldTransform(shapePoseOf(*e.collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still detected, but the solver does not push anything apart.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setUserIndex(slot);
    obj->setUserIndex2(kStaticCollider);
    // Bullet skips pairs in which neither object is active, so a sleeping static adds no work
    // beside a sleeping body.
    obj->setActivationState(ISLAND_SLEEPING);
    // The group is a single bit for the layer: layer 3 gives 8.
    world->addCollisionObject(obj.get(), 1 << e.layer,
                              static_cast<int>(settings.collisionMask(e.layer)));
    e.object = std::move(obj);
}

// Leaves the caller's pointer null, so calling it again does nothing. The object leaves the world
// now but is freed in resolve().
void PhysicsWorld::Impl::removeObject(std::unique_ptr<btCollisionObject>& obj) {
    if (!obj) return;
    triggersStale = true;
    world->removeCollisionObject(obj.get());
    deadObjects.push_back(std::move(obj));
}

namespace {

// Half the thinnest extent of any child: the radius a fast body is swept with.
float sweepRadius(const btCompoundShape& compound) {
    // Zero stands for "no child seen yet". A box with half extents (1, 0.5, 2) sets 0.5, and a
    // sphere of radius 0.3 beside it lowers that to 0.3.
    float r = 0;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 lo, hi;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        float thin = ext[ext.minAxis()];
        r = r == 0 ? thin : std::min(r, thin);
    }
    return std::max(r, 1e-3f);
}

}  // namespace

// The same btRigidBody is kept across rebuilds, so its velocity and the constraints that refer to
// it carry over. The pose is taken from the Transform, not from Bullet. The entry's rb must not be
// null.
void PhysicsWorld::Impl::rebuildBody(int slot) {
    BodyEntry& e = bodies[slot];
    Rigidbody& rb = *e.rb;
    triggersStale = true;  // its colliders' own objects are made anew
    // The body is taken out and added again below because its group and mask are given to Bullet
    // on adding.
    if (e.body && e.body->isInWorld()) world->removeRigidBody(e.body.get());
    for (int p : e.proxies)
        removeObject(colliders[p].object);
    e.children.clear();
    e.proxies.clear();
    e.collidersBySlot = e.colliders;
    std::sort(e.collidersBySlot.begin(), e.collidersBySlot.end());
    if (e.compound) deadShapes.push_back(std::move(e.compound));
    e.compound = std::make_unique<btCompoundShape>();

    const btTransform pose = poseOf(rb.transform());
    const btTransform inv = pose.inverse();
    e.layer = rb.gameObject().layer();
    e.kinematic = rb.isKinematic_;
    for (int c : e.colliders) {
        ColliderEntry& ce = colliders[c];
        ce.collider->transform().position();  // read, so that any later move shows
        ce.version = ce.collider->transform().version();
        ce.parentVersion = rb.transform().version();
        if (!ce.shape) continue;
        // The shape's pose as seen from the body: body at (10,0,0), shape at (12,1,0), both
        // unrotated, gives (2,1,0). Multiplying by the body's pose leads back to the world pose.
        ce.offset = inv * shapePoseOf(*ce.collider);
        // A compound is one Bullet object with one group and one set of flags, so it can take just
        // the solid colliders on the body's own layer.
        if (!ce.trigger && ce.layer == e.layer) {
            // Read before the push, so it equals the index addChildShape() is about to use;
            // children and the compound must stay in step.
            ce.child = static_cast<int>(e.children.size());
            e.children.push_back(c);
            e.compound->addChildShape(ce.offset, ce.shape.get());
            continue;
        }
        // A different trigger flag or layer: an object of its own that follows the body.
        ce.child = -1;
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(ce.shape.get());
        obj->setWorldTransform(pose * ce.offset);
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (ce.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        obj->setActivationState(DISABLE_DEACTIVATION);
        obj->setUserIndex(c);
        obj->setUserIndex2(kProxy);
        world->addCollisionObject(obj.get(), 1 << ce.layer,
                                  static_cast<int>(settings.collisionMask(ce.layer)));
        ce.object = std::move(obj);
        e.proxies.push_back(c);
    }

    const bool solid = !e.children.empty();
    // Bullet treats mass 0 as immovable, which suits a kinematic body; the floor keeps a dynamic
    // one from becoming so by accident.
    float mass = e.kinematic ? 0.0f : std::max(rb.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // With no solid child the inertia stays zero, which Bullet takes as no response to torque.
    if (solid && mass > 0) e.compound->calculateLocalInertia(mass, inertia);
    btCollisionShape* shape = solid ? static_cast<btCollisionShape*>(e.compound.get())
                                    : static_cast<btCollisionShape*>(&emptyShape);
    if (!e.body) {
        e.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), shape, inertia);
        e.body = std::make_unique<btRigidBody>(info);
    } else {
        e.body->setCollisionShape(shape);
        e.body->setMassProps(mass, inertia);
        e.body->updateInertiaTensor();
    }
    // Has to come before setMotionState(), which reads the pose back from a non-null motion state
    // at once.
    e.motion->setWorldTransform(pose);
    // Only kinematic bodies read a motion state (their target); dynamic ones are read back
    // directly, which spares Bullet a motion-state write per body per step.
    e.body->setMotionState(e.kinematic ? e.motion.get() : nullptr);
    e.before = pose;
    e.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the change between this pose and the current
    // one, so both are set and the rebuild does not look like movement.
    e.body->setInterpolationWorldTransform(pose);
    e.body->setUserIndex(slot);
    e.body->setUserIndex2(kBody);
    // Drag d keeps exp(-d t) of the velocity; Bullet keeps (1 - damping)^t.
    e.body->setDamping(1 - std::exp(-std::max(rb.drag_, 0.0f)),
                       1 - std::exp(-std::max(rb.angularDrag_, 0.0f)));
    // Read after the mass is set, because setting it also updates Bullet's static flag.
    int flags = e.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    e.body->setCollisionFlags(flags);
    e.body->setActivationState(e.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    int bflags = e.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Without this flag Bullet gives the body the world's gravity when it is added.
    if (!rb.useGravity_) bflags |= BT_DISABLE_WORLD_GRAVITY;
    e.body->setFlags(bflags);

    const bool ccd = !e.kinematic && solid && rb.detection_ == Rigidbody::Detection::Continuous;
    // Zero switches sweeping off and keeps the body out of sweptBodies. The radius also serves as
    // the motion threshold: 0.5 with a step of 0.02 s means sweeping starts above 25 units per
    // second.
    e.ccdRadius = ccd ? sweepRadius(*e.compound) : 0;
    e.body->setCcdMotionThreshold(e.ccdRadius);
    e.body->setCcdSweptSphereRadius(e.ccdRadius);

    // With nothing solid the body matches no layer, but it still moves and can hold joints.
    int group = solid ? 1 << e.layer : 0;
    int mask = solid ? static_cast<int>(settings.collisionMask(e.layer)) : 0;
    world->addRigidBody(e.body.get(), group, mask);
    // Comes after addRigidBody(), which may set the gravity itself.
    e.body->setGravity(rb.useGravity_ ? toBt(settings.gravity) : btVector3(0, 0, 0));
    snapshot(slot);
    // Matters when addBody() calls this outside resolve(): the sweep radius and the proxies may
    // have changed, so both body lists need rebuilding.
    markBody(-1);
}

// ---------------------------------------------------------------------------------------------
// Joints
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::removeJointsOf(int bodySlot) {
    // The joint entry itself stays, with hadBody kept, so linkJoints() can make the constraint
    // again once its bodies are registered.
    for (JointEntry& j : joints) {
        if (!j.constraint || (j.bodyA != bodySlot && j.bodyB != bodySlot)) continue;
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.bodyA = j.bodyB = -1;
    }
}

// Visits the joints that have no constraint. One whose bodies are not registered yet is left as it
// is and tried again in a later resolve().
void PhysicsWorld::Impl::linkJoints() {
    for (JointEntry& j : joints) {
        if (!j.joint || j.constraint) continue;
        HingeJoint& h = *j.joint;
        const Rigidbody* rbA = h.getComponent<Rigidbody>();
        if (!rbA || rbA->slot_ < 0) continue;
        Rigidbody* rbB = h.connectedBody.get();
        // A null connected body means a hinge to the world, unless the joint was linked to a body
        // before; then it stays unlinked.
        if ((rbB && rbB->slot_ < 0) || (!rbB && j.hadBody)) continue;
        btRigidBody& a = *bodies[rbA->slot_].body;
        const Transform& ta = rbA->transform();
        btVector3 anchor = toBt(ta.transformPoint(h.anchor));
        btVector3 axis = toBt(glm::normalize(ta.transformDirection(h.axis)));
        // The world anchor is brought into each body's unscaled frame. For an anchor at (1,2,0)
        // and unrotated bodies at (1,0,0) and (4,0,0), the pivots are (0,2,0) and (-3,2,0). The
        // transposed basis undoes the rotation for the axis.
        btVector3 pivotA = a.getWorldTransform().inverse() * anchor;
        btVector3 axisA = a.getWorldTransform().getBasis().transpose() * axis;
        if (rbB) {
            btRigidBody& b = *bodies[rbB->slot_].body;
            btVector3 pivotB = b.getWorldTransform().inverse() * anchor;
            btVector3 axisB = b.getWorldTransform().getBasis().transpose() * axis;
            j.constraint = std::make_unique<btHingeConstraint>(a, b, pivotA, pivotB, axisA, axisB);
            j.bodyB = rbB->slot_;
            j.hadBody = true;
        } else {
            j.constraint = std::make_unique<btHingeConstraint>(a, pivotA, axisA);
            j.bodyB = -1;
        }
        j.bodyA = rbA->slot_;
        // Passing true turns off collision between the two linked bodies, which often overlap at
        // the hinge.
        world->addConstraint(j.constraint.get(), true);
        // A sleeping body would not respond to its new hinge until something else woke it.
        a.activate(true);
    }
}

}  // namespace eng
