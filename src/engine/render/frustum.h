// Frustum: the six planes of a camera's view volume, for skipping objects it cannot see.
#pragma once

#include "base/maths.h"

namespace eng {

class Frustum {
public:
    /// Planes from a view-projection matrix (GL clip space, -w <= x, y, z <= w).
    explicit Frustum(const Mat4& viewProjection);
    /// False only when the sphere lies wholly outside one of the planes.
    bool mayContain(Vec3 centre, float radius) const;

private:
    Vec4 planes_[6];  // xyz inward normal (unit), w offset
};

}  // namespace eng
