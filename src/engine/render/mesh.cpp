/*
 * Derives a mesh's bounding box from its positions and a radius from that box, so the bounds must
 * be recalculated after positions change.
 */
#include "engine/render/mesh.h"

#include <glm/geometric.hpp>

namespace eng {

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    boundsMin = boundsMax = positions.front();
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

float Mesh::boundingRadius() const {
    // Half the box's diagonal: a 1 x 1 x 1 box gives about 0.866.
    return 0.5f * glm::length(boundsMax - boundsMin);
}

}  // namespace eng
