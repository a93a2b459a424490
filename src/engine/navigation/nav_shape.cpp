/*
 * Gives a box component's centre and half-axes in world space.
 */
#include "engine/navigation/nav_shape.h"

#include "engine/scene/transform.h"

namespace eng {

void NavBoxShape::describe(TypeInfo<NavBoxShape>& t) {
    t.field("center", &NavBoxShape::center).field("size", &NavBoxShape::size);
}

void NavBoxShape::worldBox(Vec3& worldCenter, Vec3 halfAxes[3]) const {
    const Transform& tr = transform();
    worldCenter = tr.transformPoint(center);
    const Mat4& m = tr.localToWorldMatrix();
    // Column i is local axis i with the object's scale: size 2 at scale 3 gives a half-axis of
    // length 3.
    for (int i = 0; i < 3; ++i)
        halfAxes[i] = Vec3(m[i]) * (0.5f * size[i]);
}

}  // namespace eng
