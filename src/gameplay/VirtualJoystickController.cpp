/*
 * Turns a finger drag into two axis values and moves the stick's graphics along with it.
 * onBeginDrag() shows the base under the finger, onDrag() adds up the movement and derives the
 * knob position and joystickValues from it, and onEndDrag() clears it all through ResetJoystick().
 * controllingJoystick ties them together: movement counts only after an accepted begin.
 */
#include "gameplay/VirtualJoystickController.h"

#include "engine/render/screen.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"

#include <cmath>

namespace fm {

namespace {
float curve(float k, float power, float linear) {
    return (k < 0 ? -1.0f : 1.0f) * std::pow(std::abs(k), power) * linear;
}
}  // namespace

// Canvas units per screen pixel, for the zone's width and height.
eng::Vec2 VirtualJoystickController::zoneScale() const {
    eng::Vec2 screen{1280, 720};
    if (!screen_) screen_ = world().subsystem<eng::Screen>();
    if (const eng::Screen* s = screen_) screen = {float(s->width()), float(s->height())};
    eng::RectTransform* zone = ClickableZone.get();
    // Without a zone the size equals the screen's, which makes the scale 1.
    eng::Vec2 size = zone ? zone->rect().size() : screen;
    return size / screen;
}

void VirtualJoystickController::onBeginDrag(eng::PointerEventData& e) {
    if (!enableJoystick) return;
    controllingJoystick = true;
    eng::RectTransform* zone = ClickableZone.get();
    eng::Vec2 size = zone ? zone->rect().size() : eng::Vec2(0);
    if (eng::GameObject* back = VirtualJoystickBack.get()) {
        back->setActive(true);
        // Taking off half the zone's size turns a position counted from its corner into one
        // counted from its centre.
        if (eng::RectTransform* rect = back->getComponent<eng::RectTransform>())
            rect->anchoredPosition = e.position * zoneScale() - size / 2.0f;
    }
}

void VirtualJoystickController::onDrag(eng::PointerEventData& e) {
    if (!controllingJoystick) return;
    joystickDelta += e.delta * zoneScale();
    eng::RectTransform* back = VirtualJoystickBackRect.get();
    float r = back ? back->rect().width() / 2 : 50;
    // Only this copy is limited to the radius. joystickDelta keeps the full travel, so a finger
    // that went too far has to come back within the radius before the knob leaves the rim. With r
    // = 50, a delta of (60, 80) has length 100 and is halved to (30, 40).
    eng::Vec2 knob = joystickDelta;
    float length = glm::length(knob);
    if (length > r && length > 0) knob *= r / length;
    if (eng::RectTransform* up = VirtualJoystickUpRect.get()) up->anchoredPosition = knob;
    joystickValues = {curve(knob.x, powerSensibility, linearSensibility),
                      curve(knob.y, powerSensibility, linearSensibility)};
}

void VirtualJoystickController::onEndDrag(eng::PointerEventData&) {
    ResetJoystick();
}

void VirtualJoystickController::ResetJoystick() {
    controllingJoystick = false;
    joystickDelta = {0, 0};
    joystickValues = {0, 0};
    if (eng::RectTransform* up = VirtualJoystickUpRect.get()) up->anchoredPosition = {0, 0};
    if (eng::GameObject* back = VirtualJoystickBack.get()) back->setActive(false);
}

void VirtualJoystickController::describe(eng::TypeInfo<VirtualJoystickController>& t) {
    t.field("VirtualJoystickBack", &VirtualJoystickController::VirtualJoystickBack)
        .field("VirtualJoystickUpRect", &VirtualJoystickController::VirtualJoystickUpRect)
        .field("ClickableZone", &VirtualJoystickController::ClickableZone)
        .field("linearSensibility", &VirtualJoystickController::linearSensibility)
        .field("powerSensibility", &VirtualJoystickController::powerSensibility)
        .field("enableJoystick", &VirtualJoystickController::enableJoystick)
        .field("VirtualJoystickBackRect", &VirtualJoystickController::VirtualJoystickBackRect)
        .method("ResetJoystick", &VirtualJoystickController::ResetJoystick);
}

}  // namespace fm
