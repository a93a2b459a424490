// CapsuleCollider: a capsule along one local axis; `height` includes both caps.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    // The order matters: shape() casts the value to the 0, 1, 2 axis index of ShapeDesc, and
    // describe() lists "X", "Y", "Z" in the same order.
    enum class Axis { X, Y, Z };
    static void describe(TypeInfo<CapsuleCollider>& t);
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    Axis direction() const { return direction_; }
    void setCenter(Vec3 c);
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(Axis a);
    ShapeDesc shape() const override;

private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
    // With the default radius of 0.5 the two caps take 1 of these 2 units, which leaves a straight
    // middle of 1.
    float height_ = 2;
    Axis direction_ = Axis::Y;
};

}  // namespace eng
