#include "engine/audio/spatial.h"

#include <algorithm>

namespace eng {

float distanceGain(float distance, float minDistance, float maxDistance, Rolloff rolloff) {
    minDistance = std::max(minDistance, 1e-4f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1;
    if (rolloff == Rolloff::Linear) {
        if (maxDistance <= minDistance) return 0;
        return std::clamp(1 - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
    }
    return minDistance / std::min(distance, maxDistance);
}

StereoGain spatialGain(const Spatial& s, float volume, Vec3 position,
                       const ListenerPose& listener) {
    const float blend = std::clamp(s.blend, 0.0f, 1.0f);
    if (blend == 0) return {volume, volume};
    Vec3 offset = position - listener.position;
    float distance = glm::length(offset);
    float attenuation =
        1 + (distanceGain(distance, s.minDistance, s.maxDistance, s.rolloff) - 1) * blend;
    float pan = 0;  // -1 all left, +1 all right
    if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, listener.right);
    // A balance law: the centre keeps full gain in both ears, so 2D and 3D sounds match there.
    float g = volume * attenuation;
    return {g * std::min(1.0f, 1 - pan), g * std::min(1.0f, 1 + pan)};
}

}  // namespace eng
