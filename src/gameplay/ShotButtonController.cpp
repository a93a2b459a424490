/*
 * Turns a held button into a bow shot with a camera zoom. press() and release() drive the weapon,
 * the aiming mode and the button's size, but for the zoom they only set targetFOV. fixedUpdate()
 * moves the camera towards that target step by step. start() must run first, because it records
 * the resting button width and field of view that release() returns to.
 */
#include "gameplay/ShotButtonController.h"

#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/HashID.h"
#include "gameplay/PlayerController.h"
#include "gameplay/WeaponManager.h"

#include <algorithm>

namespace fm {

void ShotButtonController::start() {
    if (!buttonRect) buttonRect = getComponent<eng::RectTransform>();
    if (eng::RectTransform* rect = buttonRect.get()) buttonWidth = rect->sizeDelta.x;
    if (!virtualJoystick) virtualJoystick = world().findObjectOfType<ArcherAimingController>();
    if (!cam) {
        eng::Transform* rig = HashID::instance(world()).cameraNotVR.get();
        eng::Transform* camera = rig ? rig->find("Camera") : nullptr;
        if (camera) cam = camera->gameObject().getComponent<eng::Camera>();
    }
    // Both values start equal, so the camera stays still until a press changes the target.
    if (eng::Camera* c = cam.get()) targetFOV = originalFOV = c->fieldOfView;
}

WeaponManager* ShotButtonController::weapon() {
    // The manager is looked up on first use and then kept; while none is found, each call tries
    // again.
    if (!bowManager) {
        PlayerController* pc = HashID::instance(world()).playerController.get();
        if (pc) bowManager = pc->getCurrentWeaponManager();
    }
    return bowManager.get();
}

void ShotButtonController::setButtonSize(float size) {
    // The button becomes a square with its resting width as the base, whatever its height was.
    if (eng::RectTransform* rect = buttonRect.get()) rect->sizeDelta = {size, size};
}

void ShotButtonController::press() {
    setButtonSize(buttonWidth * BUTTON_GROW_FACTOR);
    if (WeaponManager* w = weapon()) w->RightFireDown();
    if (ArcherAimingController* aim = virtualJoystick.get()) aim->setAimingMode(true);
    // The zoom waits 0.25 s, so a tap released sooner never starts it.
    invoke("zoom", 0.25f, [this] { targetFOV = camFovAiming; });
}

void ShotButtonController::release() {
    setButtonSize(buttonWidth);
    if (WeaponManager* w = weapon()) w->RightFireUp();
    if (ArcherAimingController* aim = virtualJoystick.get()) aim->setAimingMode(false);
    // Without this a zoom still waiting would set the aiming target after the release and leave
    // the camera zoomed in.
    cancelInvoke("zoom");
    targetFOV = originalFOV;
}

void ShotButtonController::fixedUpdate() {
    eng::Camera* c = cam.get();
    if (!c) return;
    // Each step closes the share k of the remaining gap: a speed of 5 and a step of 0.02 s give k
    // = 0.1, so a gap of 20 degrees shrinks to 18. The limit of 1 keeps a long step from
    // overshooting the target.
    float k = std::clamp(eng::Time::deltaTime() * fovKickSpeed, 0.0f, 1.0f);
    c->fieldOfView += (targetFOV - c->fieldOfView) * k;
}

void ShotButtonController::ResetCameraFOV() {
    // Both values are set: with the camera alone, fixedUpdate() would pull it back towards the old
    // target.
    targetFOV = originalFOV;
    if (eng::Camera* c = cam.get()) c->fieldOfView = originalFOV;
}

void ShotButtonController::describe(eng::TypeInfo<ShotButtonController>& t) {
    t.field("camFovAiming", &ShotButtonController::camFovAiming)
        .field("aimDuration", &ShotButtonController::aimDuration)
        .field("fovKickSpeed", &ShotButtonController::fovKickSpeed)
        .field("virtualJoystick", &ShotButtonController::virtualJoystick)
        .field("buttonRect", &ShotButtonController::buttonRect)
        .field("bowManager", &ShotButtonController::bowManager)
        .field("cam", &ShotButtonController::cam)
        .method("ResetCameraFOV", &ShotButtonController::ResetCameraFOV);
}

}  // namespace fm
