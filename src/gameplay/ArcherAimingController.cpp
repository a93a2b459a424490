/*
 * Turns drag movements into a pair of clamped speeds that other code reads through
 * JoystickValues(). Pointer events and direct callers share one path: beginDrag() opens the drag,
 * dragBy() rescales each movement to the zone and stores the result of responseTo(), and endDrag()
 * zeroes it. Movements outside an open drag, or while control is disabled, are ignored.
 */
#include "gameplay/ArcherAimingController.h"

#include "engine/render/screen.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace fm {

eng::Vec2 ArcherAimingController::screenSize() const {
    if (!screen_) screen_ = world().subsystem<eng::Screen>();
    if (const eng::Screen* screen = screen_)
        return {float(screen->width()), float(screen->height())};
    return {1280, 720};
}

eng::Vec2 ArcherAimingController::zoneSize() const {
    // A zone with no width or height yet falls through to the screen size, which keeps
    // responseTo() from dividing by zero.
    if (eng::RectTransform* zone = ClickableZone.get()) {
        eng::Vec2 size = zone->rect().size();
        if (size.x > 0 && size.y > 0) return size;
    }
    return screenSize();
}

void ArcherAimingController::beginDrag() {
    if (enableControl) controllingJoystick = true;
}

// Does not test enableControl, so a drag that began before control was disabled can still be
// closed and its values cleared.
void ArcherAimingController::endDrag() {
    controllingJoystick = false;
    joystickDelta = {0, 0};
    joystickValues = {0, 0};
}

// Needs dt above zero, which dragBy() checks. With zone and screen both 1280 wide, defaults, d.x =
// 128 and dt = 0.02: 128 * 0.15 / 0.02 = 960, times 0.1 to the power 1.2 (about 0.063) gives about
// 60.6, clamped to 50. In aiming mode the same drag gives 240 * 0.1 to the power 0.7, about 47.9.
eng::Vec2 ArcherAimingController::responseTo(eng::Vec2 d, float dt) const {
    eng::Vec2 zone = zoneSize();
    eng::Vec2 screen = screenSize();
    eng::Vec2 delta{d.x * zone.x / screen.x, d.y * zone.y / screen.y};
    eng::Vec2 v = delta * linearSensibility;
    if (aimingMode) v *= aimingSensibilityFactor;
    v /= dt;
    float p = aimingMode ? aimingPowerSensibility : powerSensibility;
    // The sign comes from v alone; the power takes the absolute value because a negative base with
    // a fractional exponent gives NaN.
    float x = v.x * std::pow(std::abs(delta.x) / zone.x, p);
    float y = v.y * std::pow(std::abs(delta.y) / zone.y, p);
    return {std::clamp(x, -maxXDelta, maxXDelta), std::clamp(y, -maxYDelta, maxYDelta)};
}

void ArcherAimingController::dragBy(eng::Vec2 d, float dt) {
    // A paused frame has no duration: the speed would be infinite, so the last value stays.
    if (!controllingJoystick || !enableControl || dt <= 0) return;
    eng::Vec2 zone = zoneSize();
    eng::Vec2 screen = screenSize();
    joystickDelta = {d.x * zone.x / screen.x, d.y * zone.y / screen.y};
    joystickValues = responseTo(d, dt);
}

void ArcherAimingController::onBeginDrag(eng::PointerEventData&) {
    beginDrag();
}
void ArcherAimingController::onDrag(eng::PointerEventData& e) {
    dragBy(e.delta, eng::Time::deltaTime());
}
void ArcherAimingController::onEndDrag(eng::PointerEventData&) {
    endDrag();
}

void ArcherAimingController::describe(eng::TypeInfo<ArcherAimingController>& t) {
    t.field("ClickableZone", &ArcherAimingController::ClickableZone)
        .field("linearSensibility", &ArcherAimingController::linearSensibility)
        .field("aimingSensibilityFactor", &ArcherAimingController::aimingSensibilityFactor)
        .field("powerSensibility", &ArcherAimingController::powerSensibility)
        .field("aimingPowerSensibility", &ArcherAimingController::aimingPowerSensibility)
        .field("maxXDelta", &ArcherAimingController::maxXDelta)
        .field("maxYDelta", &ArcherAimingController::maxYDelta)
        .field("enableControl", &ArcherAimingController::enableControl)
        .field("aimingMode", &ArcherAimingController::aimingMode)
        .method("EnableControl", &ArcherAimingController::EnableControl)
        .method("setAimingMode", &ArcherAimingController::setAimingMode);
}

}  // namespace fm
