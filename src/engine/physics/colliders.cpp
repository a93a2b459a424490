// The collider components: registration with the physics world and the shape fields.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace eng {

// Covers a collider destroyed while still registered. After onDisable() the slot is -1, so the
// removal is not repeated.
Collider::~Collider() {
    if (physics_ && slot_ >= 0) physics_->removeCollider(*this);
}

void Collider::describe(TypeInfo<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger_);
}

void Collider::setTrigger(bool trigger) {
    // An unchanged value returns here, so the physics world is not told of a change that did not
    // happen.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

// Walks from this object up through its parents. A disabled body does not end the search: with a
// disabled Rigidbody here and an enabled one on the parent, the parent's is returned. The result
// is looked up afresh on each call, so it follows changes in the hierarchy.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        Rigidbody* rb = go->getComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

GameObject& Collider::attachedObject() const {
    Rigidbody* rb = attachedRigidbody();
    return rb ? rb->gameObject() : gameObject();
}

void Collider::onEnable() {
    // Null when the world has no PhysicsWorld; the collider then stays unregistered with slot_ at
    // -1, and its setters just store their values.
    physics_ = world().subsystem<PhysicsWorld>();
    if (physics_) physics_->addCollider(*this);
}

void Collider::onDisable() {
    // removeCollider() resets slot_ to -1 but physics_ keeps its value, so it is the slot that
    // tells whether the collider is registered.
    if (physics_ && slot_ >= 0) physics_->removeCollider(*this);
}

// Does nothing while unregistered. The setters store their value before calling this, so shape()
// already returns the new one when the world is told.
void Collider::shapeChanged() {
    if (physics_ && slot_ >= 0) physics_->colliderChanged(*this);
}

// ---- box ----
void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    t.base<Collider>().field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}
void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}
ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

// ---- sphere ----
void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
    t.base<Collider>()
        .field("center", &SphereCollider::center_)
        .field("radius", &SphereCollider::radius_);
}
void SphereCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

// ---- capsule ----
void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    // The axis names are listed in the order of the Axis values, so "X" stands for 0 and "Z" for
    // 2.
    t.base<Collider>()
        .field("center", &CapsuleCollider::center_)
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_, {"X", "Y", "Z"});
}
void CapsuleCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}
void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void CapsuleCollider::setDirection(Axis a) {
    direction_ = a;
    shapeChanged();
}
ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    // Relies on Axis and ShapeDesc::direction numbering the axes alike: Axis::Z becomes 2.
    d.direction = static_cast<int>(direction_);
    return d;
}

// ---- mesh ----
void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    t.base<Collider>()
        .field("vertices", &MeshCollider::vertices_)
        .field("triangles", &MeshCollider::triangles_)
        .field("convex", &MeshCollider::convex_);
}
// Both arrays are replaced before the single shapeChanged() call, so the world is never told of
// new vertices paired with old triangle indices.
void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
}
void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}
// The description points at this collider's own vectors and copies nothing. It must not outlive
// the collider, and a later setMesh() changes what the pointers show.
ShapeDesc MeshCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.vertices = &vertices_;
    d.triangles = &triangles_;
    d.convex = convex_;
    return d;
}

}  // namespace eng
