/*
 * Turns keyboard, mouse button and gamepad input into the same calls on the shot button and aiming
 * zone that drive the bow. start finds both controls and then applies the saved settings to them.
 * Each update compares the shoot input with the last frame's to send single presses and releases,
 * then steers the aim. The stick and aim keys act as one simulated drag, which is begun, moved and
 * ended in that order.
 */
#include "gameplay/DesktopControls.h"

#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/HashID.h"
#include "gameplay/HudHandedness.h"
#include "gameplay/PlayerController.h"
#include "gameplay/SavedControls.h"
#include "gameplay/ShotButtonController.h"

#include <cmath>

namespace fm {

namespace {
// Opposite keys held together cancel out to 0.
float aimKeys(const eng::Input& input, const char* negative, const char* positive) {
    return float(input.action(positive)) - float(input.action(negative));
}
// Keeps the sign of the larger push: -0.4 against 1 gives 1. On a tie the first argument wins.
float strongest(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}
}  // namespace

void DesktopControls::start() {
    if (!aiming) aiming = world().findObjectOfType<ArcherAimingController>();
    if (!shotButton) shotButton = world().findObjectOfType<ShotButtonController>();
    SavedControls::loadBindings(world());
    // Needs the references found above, since it mirrors the objects they point to.
    setLeftHanded(SavedControls::leftHanded(world()));
    SavedControls::applyUiScale(world());
}

void DesktopControls::setLeftHanded(bool on) {
    // The same mirror call serves both directions, so calling it for an unchanged hand would flip
    // the layout the wrong way.
    if (on == leftHanded_) return;
    leftHanded_ = on;
    if (ShotButtonController* shot = shotButton.get())
        if (auto* rect = shot->getComponent<eng::RectTransform>()) HudHandedness::mirror(*rect);
    if (ArcherAimingController* aim = aiming.get())
        if (auto* rect = aim->getComponent<eng::RectTransform>()) HudHandedness::mirror(*rect);
}

void DesktopControls::update() {
    if (!input_) input_ = world().subsystem<eng::Input>();
    eng::Input* input = input_;
    if (!input) return;
    if (ShotButtonController* shot = shotButton.get()) {
        // The shoot action (the space bar unless rebound) and the right mouse button each hold
        // the shot button; it is let go when neither does.
        bool held = input->action("Shoot") || input->key(eng::Key::MouseRight);
        // Acts only on changes: adding the mouse button while the key is down sends no second
        // press, and letting go of one of the two sends no release.
        if (held && !shotHeld_) shot->press();
        if (!held && shotHeld_) shot->release();
        shotHeld_ = held;
    }
    if (input->actionDown("RaiseBow"))
        if (PlayerController* pc = HashID::instance(world()).playerController.get()) pc->RaiseBow();
    steerWithStick(eng::Time::deltaTime());
}

void DesktopControls::steerWithStick(float dt) {
    ArcherAimingController* aim = aiming.get();
    eng::Input* input = input_;
    if (!aim || !input) return;
    // The pad axes carry the stick alone: the aim keys and the D-pad come only through the
    // player's bindings, so a rebound one stops aiming.
    eng::Vec2 stick{strongest(input->axis("HorizontalPad"), aimKeys(*input, "AimLeft", "AimRight")),
                    strongest(input->axis("VerticalPad"), aimKeys(*input, "AimDown", "AimUp"))};
    // Pushes of 0.01 or less on both axes count as a stick at rest.
    bool pushed = std::abs(stick.x) > 0.01f || std::abs(stick.y) > 0.01f;
    // Starts no drag while the zone is already being controlled, so the stick does not cut into a
    // drag made another way.
    if (pushed && !stickDragging_ && !aim->isControlling()) {
        aim->beginDrag();
        stickDragging_ = true;
    }
    // Only a drag begun by this method is moved or ended below.
    if (!stickDragging_) return;
    if (!pushed) {
        aim->endDrag();
        stickDragging_ = false;
        return;
    }
    // A full push at 900 pixels per second with a dt of 0.02 drags by 18 pixels.
    aim->dragBy(stick * stickPixelsPerSecond * dt, dt);
}

void DesktopControls::describe(eng::TypeInfo<DesktopControls>& t) {
    t.field("aiming", &DesktopControls::aiming)
        .field("shotButton", &DesktopControls::shotButton)
        .field("stickPixelsPerSecond", &DesktopControls::stickPixelsPerSecond);
}

}  // namespace fm
