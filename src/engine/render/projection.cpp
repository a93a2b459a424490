/*
 * Builds the camera's GL matrices and converts points between world, viewport and screen space.
 * Screen conversions only rescale by the pixel rectangle and delegate to the viewport ones, which
 * work from the pose and lens directly instead of inverting a matrix. Both routes normalise the
 * rotation and use the same field of view and aspect, so they must change together.
 */
#include "engine/render/projection.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng::projection {

Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(fovYDegrees * math::kDeg2Rad, aspect, nearClip, farClip);
}

Mat4 view(Vec3 position, Quat rotation) {
    Mat4 pose = glm::mat4_cast(glm::normalize(rotation));
    pose[3] = Vec4(position, 1);
    return glm::inverse(pose);
}

Mat4 viewProjection(const CameraView& cam) {
    return perspective(cam.fieldOfView, cam.aspect(), cam.nearClip, cam.farClip) *
           view(cam.position, cam.rotation);
}

namespace {
float halfHeightAtUnitDepth(const CameraView& cam) {
    return std::tan(0.5f * cam.fieldOfView * math::kDeg2Rad);
}
}  // namespace

Vec3 viewportToWorld(const CameraView& cam, Vec3 v) {
    const float h = halfHeightAtUnitDepth(cam);
    // At 60 degrees h is about 0.577, so v.y = 1 at depth 10 lies about 5.77 units above the view
    // axis.
    Vec3 local((2 * v.x - 1) * h * cam.aspect() * v.z, (2 * v.y - 1) * h * v.z, v.z);
    return cam.position + glm::normalize(cam.rotation) * local;
}

Vec3 worldToViewport(const CameraView& cam, Vec3 world) {
    Vec3 local = glm::inverse(glm::normalize(cam.rotation)) * (world - cam.position);
    const float h = halfHeightAtUnitDepth(cam);
    // Avoids dividing by zero in the camera's own plane. Points behind the camera keep a negative
    // z, which tells them apart.
    if (local.z == 0) return {0.5f, 0.5f, 0};
    float x = local.x / (local.z * h * cam.aspect());
    float y = local.y / (local.z * h);
    return {0.5f * (x + 1), 0.5f * (y + 1), local.z};
}

Vec3 screenToWorld(const CameraView& cam, Vec3 s) {
    return viewportToWorld(
        cam, {(s.x - cam.pixelX) / cam.pixelWidth, (s.y - cam.pixelY) / cam.pixelHeight, s.z});
}

Vec3 worldToScreen(const CameraView& cam, Vec3 world) {
    Vec3 v = worldToViewport(cam, world);
    return {cam.pixelX + v.x * cam.pixelWidth, cam.pixelY + v.y * cam.pixelHeight, v.z};
}

Ray screenPointToRay(const CameraView& cam, Vec2 screen) {
    // Normalising cancels the depth, but it must be positive.
    Vec3 far = screenToWorld(cam, {screen.x, screen.y, 1});
    return {cam.position, glm::normalize(far - cam.position)};
}

}  // namespace eng::projection
