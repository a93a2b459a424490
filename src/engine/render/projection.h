// Camera maths: the game's left-handed view space (X right, Y up, Z forward) to GL clip space,
// and the conversions between viewport, screen and world points.
#pragma once

#include "base/maths.h"

namespace eng {

/// Everything needed to project with one camera: its pose, lens and pixel rectangle.
struct CameraView {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    // The camera's rectangle in target pixels, origin bottom-left.
    float pixelX = 0, pixelY = 0, pixelWidth = 1280, pixelHeight = 720;

    float aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.0f; }
};

/// A ray from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 point(float distance) const { return origin + direction * distance; }
};

namespace projection {

/// View space to clip space: a point at view depth z lands at GL depth -1 on the near plane and
/// +1 on the far plane; +X stays right and +Y up, so no axis is mirrored.
Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
/// World to view space: the inverse of the camera's pose (scale is ignored).
Mat4 view(Vec3 position, Quat rotation);
Mat4 viewProjection(const CameraView& cam);

/// (x, y) in [0, 1] across the camera's rectangle, z in world units in front of the camera.
Vec3 viewportToWorld(const CameraView& cam, Vec3 viewport);
Vec3 worldToViewport(const CameraView& cam, Vec3 world);
/// Screen points are pixels of the whole target, origin bottom-left; z as for the viewport.
Vec3 screenToWorld(const CameraView& cam, Vec3 screen);
Vec3 worldToScreen(const CameraView& cam, Vec3 world);
/// The ray from the camera through a screen pixel.
Ray screenPointToRay(const CameraView& cam, Vec2 screen);

}  // namespace projection
}  // namespace eng
