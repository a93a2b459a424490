// SphereCollider: a sphere of `radius` around `center`.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    static void describe(TypeInfo<SphereCollider>& t);
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void setCenter(Vec3 c);
    void setRadius(float r);
    ShapeDesc shape() const override;

private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace eng
