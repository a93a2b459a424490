/*
 * Keeps an object's local pose and derives its world pose lazily. Local setters store a value and
 * mark the transform dirty, along with any descendant that may hold a clean cache; the next world
 * read refreshes from the parent chain. World-space setters convert through the parent and end in
 * the local setters. Re-parenting and sibling order are handed to the ObjectGraph, while path,
 * root and ancestry queries walk the object links directly.
 */
#include "engine/scene/transform.h"

#include "engine/scene/detail/object_graph.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

void Transform::markDirty() {
    // Every write shows in the version, even one to a pose nobody read since the last.
    ++version_;
    if (dirty_) return;
    // Descendants that are already dirty have dirty descendants too.
    dirty_ = true;
    // Reached only on the change from clean to dirty, so repeated writes between two reads cost no
    // further walk of the subtree.
    markChildrenDirty();
}

void Transform::markChildrenDirty() {
    if (cleanOverflow_) {
        for (GameObject* child : gameObject().children_)
            child->transform().markDirty();
    } else {
        for (int i = 0; i < cleanCount_; ++i)
            cleanChildren_[i]->transform().markDirty();
    }
    // The children are all dirty at this point, so none needs tracking until it refreshes and
    // notes itself again.
    cleanCount_ = 0;
    cleanOverflow_ = false;
}

void Transform::noteCleanChild(GameObject& child) const {
    if (cleanOverflow_) return;
    for (int i = 0; i < cleanCount_; ++i)
        if (cleanChildren_[i] == &child) return;
    // A fifth distinct child finds the four slots taken. From then until the next move the list is
    // ignored and all children are visited.
    if (cleanCount_ == kTrackedClean) {
        cleanOverflow_ = true;
        return;
    }
    cleanChildren_[cleanCount_++] = &child;
}

void Transform::forgetChild(const GameObject& child) {
    for (int i = 0; i < cleanCount_; ++i) {
        if (cleanChildren_[i] != &child) continue;
        // Order does not matter here, so the last entry fills the gap. A set overflow flag stays
        // set, which only means a wider visit later.
        cleanChildren_[i] = cleanChildren_[--cleanCount_];
        cleanChildren_[cleanCount_] = nullptr;
        return;
    }
}

Mat4 Transform::localMatrix() const {
    // Applied right to left: scale, rotation, translation. With scale 2, no rotation and position
    // (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
    return glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(Mat4(1.0f), localScale_);
}

void Transform::refresh() const {
    if (!dirty_) return;
    GameObject* p = gameObject().parent_;
    if (p) {
        const Transform& pt = p->transform();
        // This call refreshes the parent first, which is why its worldRotation_ and worldScale_
        // can be read directly below. It also means a clean transform has only clean ancestors.
        world_ = pt.localToWorldMatrix() * localMatrix();
        matrixStale_ = false;
        worldPosition_ = Vec3(world_[3]);
        worldRotation_ = glm::normalize(pt.worldRotation_ * localRotation_);
        worldScale_ = pt.worldScale_ * localScale_;
        // Without this note the parent's next move would pass this child by and leave its cached
        // pose out of date.
        pt.noteCleanChild(gameObject());
    } else {
        matrixStale_ = true;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}
Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}
const Mat4& Transform::localToWorldMatrix() const {
    refresh();
    if (matrixStale_) {
        world_ = localMatrix();
        matrixStale_ = false;
    }
    return world_;
}
Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    // Undoes rotation only, so the vector keeps its length whatever the scale.
    return glm::inverse(rotation()) * d;
}

void Transform::setPosition(Vec3 p) {
    GameObject* parentObj = gameObject().parent_;
    // Under an unrotated, unscaled parent at (5, 0, 0), a world position of (7, 0, 0) is stored as
    // (2, 0, 0).
    setLocalPosition(parentObj ? parentObj->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    GameObject* parentObj = gameObject().parent_;
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parentObj ? glm::inverse(parentObj->transform().rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void Transform::rotate(Vec3 eulerDegrees) {
    setLocalRotation(localRotation_ * math::euler(eulerDegrees));
}

void Transform::rotateWorld(Vec3 axis, float degrees) {
    // Multiplying on the left turns about world axes, where rotate() multiplies on the right for
    // the object's own.
    setRotation(math::angleAxis(degrees, axis) * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-9f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    FM_ASSERT(newParent != this, "an object cannot be its own parent");
    FM_ASSERT(!newParent || !newParent->isChildOf(*this),
              "setParent would make an object the child of its own descendant");
    // Read before the move, since afterwards these would be worked out from the new parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    graphOf(world()).reparent(gameObject(), newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the
        // parent's scale is 0 takes the world value, avoiding a division by zero.
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1);
        // Non-uniform parent scale with rotation cannot be kept exactly; this keeps its size.
        localScale_ = Vec3(parentScale.x != 0 ? s.x / parentScale.x : s.x,
                           parentScale.y != 0 ? s.y / parentScale.y : s.y,
                           parentScale.z != 0 ? s.z / parentScale.z : s.z);
        // localScale_ was written without its setter, so the change is marked here, getting past
        // markDirty's early return.
        invalidate();
        setRotation(r);
        setPosition(p);
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::child(int index) const {
    const auto& c = gameObject().children_;
    FM_ASSERT(index >= 0 && index < static_cast<int>(c.size()), "child index out of range");
    return &c[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" matches like "a/b", and an empty path gives this
        // transform itself.
        if (step.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no backtracking: a later sibling of
        // the same name is not searched.
        for (GameObject* c : at->gameObject().children_)
            if (c->name() == step) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    return graphOf(world()).siblingIndex(gameObject());
}
void Transform::setSiblingIndex(int index) {
    graphOf(world()).setSiblingIndex(gameObject(), index);
}
void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at the object itself, so a transform counts as a child of itself.
    for (const GameObject* go = &gameObject(); go; go = go->parent_)
        if (go == &ancestor.gameObject()) return true;
    return false;
}

Transform* Transform::root() {
    GameObject* go = &gameObject();
    while (go->parent_)
        go = go->parent_;
    return &go->transform();
}

}  // namespace eng
