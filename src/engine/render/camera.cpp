/*
 * Turns a camera's fields and transform into matrices and point conversions by way of the
 * projection functions. The conversions run through view(), which gathers transform, lens and
 * pixel rectangle anew on each call, so a changed field takes effect at once. awake finds the
 * Screen that targetSize measures, while onEnable and onDisable keep the camera in the Renderer's
 * registry, where main looks for it.
 */
#include "engine/render/camera.h"

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

void Camera::describe(TypeInfo<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("clearFlags", &Camera::clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"})
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture)
        .field("targetWidth", &Camera::targetWidth)
        .field("targetHeight", &Camera::targetHeight);
}

// With a Renderer its registry is the whole answer: a miss there returns nullptr without scanning
// the world. The scan serves worlds that have no Renderer.
Camera* Camera::main(const World& world) {
    auto isMain = [](const Camera* c) {
        return c->isActiveAndEnabled() && c->compareTag("MainCamera");
    };
    if (auto* r = world.subsystem<Renderer>()) {
        for (Camera* c : r->registry().all<Camera>())
            if (isMain(c)) return c;
        return nullptr;
    }
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (isMain(c)) return c;
    return nullptr;
}

void Camera::awake() {
    screen_ = world().subsystem<Screen>();
}

void Camera::onEnable() {
    renderer_ = world().subsystem<Renderer>();
    if (renderer_) renderer_->registry().add(this);
}

void Camera::onDisable() {
    if (renderer_) renderer_->registry().remove(this);
    // With the pointer cleared, a second onDisable does nothing.
    renderer_ = nullptr;
}

Vec2 Camera::targetSize() const {
    if (rendersToTexture()) return {float(targetWidth), float(targetHeight)};
    if (screen_) return {float(screen_->width()), float(screen_->height())};
    // With neither texture nor Screen, a fixed size keeps the aspect ratio defined.
    return {1280, 720};
}

ScreenRect Camera::pixelRect() const {
    Vec2 size = targetSize();
    Vec4 r = glm::clamp(rect, Vec4(0), Vec4(1));
    // The clamp above keeps 1 - r.x and 1 - r.y from going negative. A rect at x 0.75 with width
    // 0.5 is cut to width 0.25, which on a 1280 wide target is 320 pixels starting at 960.
    float w = std::min(r.z, 1 - r.x), h = std::min(r.w, 1 - r.y);
    return {r.x * size.x, r.y * size.y, w * size.x, h * size.y};
}

float Camera::aspect() const {
    return view().aspect();
}

CameraView Camera::view() const {
    ScreenRect px = pixelRect();
    return {transform().position(),
            transform().rotation(),
            fieldOfView,
            nearClipPlane,
            farClipPlane,
            px.x,
            px.y,
            px.width,
            px.height};
}

// The aspect ratio is that of the camera's own rectangle, not of the whole target, so a camera
// covering half the window is not stretched.
Mat4 Camera::projectionMatrix() const {
    return projection::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}
Mat4 Camera::worldToCameraMatrix() const {
    return projection::view(transform().position(), transform().rotation());
}
Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    return projection::viewportToWorld(view(), v);
}
Vec3 Camera::worldToViewportPoint(Vec3 w) const {
    return projection::worldToViewport(view(), w);
}
Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    return projection::worldToScreen(view(), w);
}
Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    return projection::screenToWorld(view(), s);
}
Ray Camera::screenPointToRay(Vec2 s) const {
    return projection::screenPointToRay(view(), s);
}

}  // namespace eng
