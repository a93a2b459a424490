// BoxCollider: a box of `size` edge lengths around `center`.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    static void describe(TypeInfo<BoxCollider>& t);
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void setCenter(Vec3 c);
    void setSize(Vec3 s);
    ShapeDesc shape() const override;

private:
    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
