// Camera: a view of the scene drawn into the window or into a texture.
#pragma once

#include "base/maths.h"
#include "engine/render/projection.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <string>

namespace eng {

class Renderer;
class Screen;
class World;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

/// Looks along its object's forward axis. Cameras draw in increasing `depth`; `rect` is the
/// part of the target it covers, in [0, 1] units from the bottom-left (x, y, width, height).
class Camera : public Component {
public:
    static void describe(TypeInfo<Camera>& t);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Vec4 rect{0, 0, 1, 1};
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = -1;  // bit per layer
    /// Non-empty: the camera draws into a texture of targetWidth x targetHeight with this name.
    std::string targetTexture;
    int targetWidth = 256;
    int targetHeight = 256;

    /// The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main(const World& world);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Size of what the camera draws into: its texture, else the screen.
    Vec2 targetSize() const;
    /// The camera's rectangle in target pixels.
    ScreenRect pixelRect() const;
    float aspect() const;
    bool rendersToTexture() const { return !targetTexture.empty(); }
    bool seesLayer(int layer) const { return (cullingMask >> layer) & 1; }
    CameraView view() const;

    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const;

private:
    Renderer* renderer_ = nullptr;
    const Screen* screen_ = nullptr;
};

}  // namespace eng
