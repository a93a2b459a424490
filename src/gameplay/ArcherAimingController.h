// ArcherAimingController: the drag zone for aiming: each drag event becomes a turning speed
// for the character and a pitch speed for the bow.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/uikit/pointer_events.h"

namespace eng {
class RectTransform;
class Screen;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The values keep their last value between drag events: a resting finger keeps turning.
class ArcherAimingController : public eng::Component,
                               public eng::IPointerDownHandler,
                               public eng::IBeginDragHandler,
                               public eng::IDragHandler,
                               public eng::IEndDragHandler {
public:
    eng::Ref<eng::RectTransform> ClickableZone;
    float linearSensibility = 0.15f;
    float aimingSensibilityFactor = 0.25f;
    float powerSensibility = 1.2f;
    float aimingPowerSensibility = 0.7f;
    float maxXDelta = 50;
    float maxYDelta = 40;
    bool enableControl = true;
    bool controllingJoystick = false;
    eng::Vec2 joystickDelta{0, 0};
    eng::Vec2 joystickValues{0, 0};
    bool aimingMode = false;

    void onPointerDown(eng::PointerEventData&) override {}
    void onBeginDrag(eng::PointerEventData& e) override;
    void onDrag(eng::PointerEventData& e) override;
    void onEndDrag(eng::PointerEventData& e) override;

    /// The values one drag movement of `pixels` over `dt` seconds would give now.
    eng::Vec2 responseTo(eng::Vec2 pixels, float dt) const;
    /// Feeds one drag movement of `pixels` (the desktop controls and the bot use this too).
    void dragBy(eng::Vec2 pixels, float dt);
    void beginDrag();
    void endDrag();

    void EnableControl(bool control) { enableControl = control; }
    bool isControlling() const { return controllingJoystick; }
    eng::Vec2 JoystickValues() const { return joystickValues; }
    void setAimingMode(bool aiming) { aimingMode = aiming; }

    /// The size of the drag zone in its canvas's units (the screen when unset).
    eng::Vec2 zoneSize() const;
    eng::Vec2 screenSize() const;

    static void describe(eng::TypeInfo<ArcherAimingController>& t);

private:
    mutable const eng::Screen* screen_ = nullptr;  // looked up on first use (every drag)
};

}  // namespace fm
