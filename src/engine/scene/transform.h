// Transform: an object's local pose, its place in the hierarchy, and cached world pose.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string_view>

namespace eng {

/// Every game object has exactly one, created with it. World values are cached and
/// recomputed only after the object or an ancestor moved.
class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    /// Scale as seen from the world (product of the local scales up the chain).
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const;

    /// Rotates by Euler degrees about the object's own axes (multiplied on the right).
    void rotate(Vec3 eulerDegrees);
    /// Rotates about a world axis through the object's own position.
    void rotateWorld(Vec3 axis, float degrees);
    void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }
    /// Turns so that forward points at `target`, with up as close to `worldUp` as possible.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    Transform* parent() const;
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local pose.
    /// A null parent makes the object a root of its scene.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    /// A descendant by path: one direct child name per "/"-separated step.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const Transform& ancestor) const;
    Transform* root();

    /// Changes every time the world pose may have changed; backends compare it to resync.
    /// A write to this transform always changes it; a move of an ancestor changes it when
    /// this world pose was read since it last changed.
    std::uint32_t version() const { return version_; }

private:
    friend class ObjectGraph;
    void markDirty();
    void markChildrenDirty();
    /// Called by a child whose world pose was just recomputed.
    void noteCleanChild(GameObject& child) const;
    /// Called as a child leaves: only present children stay noted.
    void forgetChild(const GameObject& child);
    /// Forces the world pose to be recomputed for this subtree (after a re-parent).
    void invalidate() {
        dirty_ = false;
        markDirty();
    }
    void refresh() const;
    /// The local matrix, which is also a root's world matrix.
    Mat4 localMatrix() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool dirty_ = true;
    // A root's world pose is its local pose; its matrix is built only when asked for.
    mutable bool matrixStale_ = true;
    // Children whose world pose was recomputed since this one last moved: only they can be
    // clean, so only they are visited when it moves again. More than fit: all are visited.
    // A child leaving is forgotten at once, so every noted one is still a child.
    static constexpr int kTrackedClean = 4;
    mutable bool cleanOverflow_ = false;
    mutable std::uint8_t cleanCount_ = 0;
    mutable GameObject* cleanChildren_[kTrackedClean] = {};
    std::uint32_t version_ = 0;
};

}  // namespace eng
