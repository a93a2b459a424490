#include "engine/render/shadow_fit.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
/// The smallest sphere around the frustum slice between `nearZ` and `farZ`: its centre lies on
/// the view axis, at the far plane for a wide slice.
void sliceSphere(const CameraView& camera, float nearZ, float farZ, float& centreZ, float& radius) {
    const float tanY = std::tan(0.5f * camera.fieldOfView * math::kDeg2Rad);
    const float tanX = tanY * camera.aspect();
    const float k2 = tanX * tanX + tanY * tanY;
    centreZ = 0.5f * (nearZ + farZ) * (1 + k2);
    if (centreZ >= farZ) {
        centreZ = farZ;
        radius = farZ * std::sqrt(k2);
        return;
    }
    const float dz = farZ - centreZ;
    radius = std::sqrt(dz * dz + farZ * farZ * k2);
}

Quat lightRotation(Vec3 direction) {
    // Straight down needs another up axis.
    const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return math::lookRotation(direction, up);
}
}  // namespace

ShadowFit fitShadow(const CameraView& camera, Vec3 lightDirection, float distance, int resolution) {
    ShadowFit fit;
    const Vec3 dir = glm::normalize(lightDirection);
    const float farZ = std::max(distance, camera.nearClip + 0.01f);
    float centreZ = 0;
    sliceSphere(camera, camera.nearClip, farZ, centreZ, fit.radius);
    // A radius rounded up to whole centimetres stays the same across frames however the float
    // sums above round.
    fit.radius = std::ceil(fit.radius * 100) / 100;
    fit.texel = 2 * fit.radius / float(std::max(resolution, 1));

    const Quat rotation = lightRotation(dir);
    const Mat4 axes = projection::view(Vec3(0), rotation);
    const Vec3 centre = camera.position + glm::normalize(camera.rotation) * Vec3(0, 0, centreZ);
    Vec3 local = Vec3(axes * Vec4(centre, 1));
    local.x = std::floor(local.x / fit.texel) * fit.texel;
    local.y = std::floor(local.y / fit.texel) * fit.texel;
    fit.centre = Vec3(glm::inverse(axes) * Vec4(local, 1));

    fit.lightView = axes;
    const float nearZ = local.z - fit.radius - kShadowCasterReach;
    const float farLimit = local.z + fit.radius;
    Mat4 ortho(1.0f);
    ortho[0][0] = 1 / fit.radius;
    ortho[1][1] = 1 / fit.radius;
    ortho[2][2] = 2 / (farLimit - nearZ);
    ortho[3][0] = -local.x / fit.radius;
    ortho[3][1] = -local.y / fit.radius;
    ortho[3][2] = -(farLimit + nearZ) / (farLimit - nearZ);
    fit.lightViewProjection = ortho * axes;
    return fit;
}

Mat4 clipToTexture() {
    Mat4 m(0.5f);
    m[3] = Vec4(0.5f, 0.5f, 0.5f, 1);
    return m;
}

}  // namespace eng
