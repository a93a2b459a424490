// Collider: the base of every collision shape component; a trigger reports overlaps only.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <vector>

namespace eng {

class PhysicsWorld;
class Rigidbody;

/// A collider's shape in its own object's space, before the object's scale is applied.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};  // box edge lengths
    float radius = 0.5f;
    float height = 2;   // capsule length including both caps
    int direction = 1;  // capsule axis: 0 = X, 1 = Y, 2 = Z
    const std::vector<Vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    bool convex = false;
};

/// Joins the compound of the nearest enabled Rigidbody on its object or an ancestor; without
/// one it is a static collider that follows its transform. Registers with the world's
/// PhysicsWorld while enabled on an active object.
class Collider : public Component {
public:
    ~Collider() override;
    static void describe(TypeInfo<Collider>& t);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// The nearest enabled Rigidbody on this object or an ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    /// The object a contact names as "the other object": the body's object when there is a
    /// body, else this collider's own object.
    GameObject& attachedObject() const;

    /// The current shape fields.
    virtual ShapeDesc shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Tells the physics world that a shape field changed.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
};

}  // namespace eng
