// ShotButtonController: the shot button: draws while held, releases when let go, and zooms
// the camera in while aiming.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/uikit/pointer_events.h"

namespace eng {
class Camera;
class RectTransform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ArcherAimingController;
class WeaponManager;

class ShotButtonController : public eng::Component,
                             public eng::IPointerDownHandler,
                             public eng::IPointerUpHandler {
public:
    static constexpr float BUTTON_GROW_FACTOR = 1.15f;

    float camFovAiming = 40;
    float aimDuration = 3;
    float fovKickSpeed = 2;
    eng::Ref<ArcherAimingController> virtualJoystick;
    eng::Ref<eng::RectTransform> buttonRect;
    eng::Ref<WeaponManager> bowManager;
    float buttonWidth = 0;
    eng::Ref<eng::Camera> cam;
    float targetFOV = 60;
    float originalFOV = 60;

    /// Takes the button's width and the flat-screen rig's camera.
    void start() override;
    void fixedUpdate() override;
    void onPointerDown(eng::PointerEventData&) override { press(); }
    void onPointerUp(eng::PointerEventData&) override { release(); }
    /// What a finger does on the button; the desktop controls and the bot call these too.
    void press();
    void release();
    void ResetCameraFOV();

    static void describe(eng::TypeInfo<ShotButtonController>& t);

private:
    void setButtonSize(float size);
    WeaponManager* weapon();
};

}  // namespace fm
