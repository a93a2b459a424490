// VirtualJoystickController: an optional on-screen stick that appears where the finger lands.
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

class VirtualJoystickController : public eng::Component,
                                  public eng::IBeginDragHandler,
                                  public eng::IDragHandler,
                                  public eng::IEndDragHandler {
public:
    eng::Ref<eng::GameObject> VirtualJoystickBack;
    eng::Ref<eng::RectTransform> VirtualJoystickUpRect;
    eng::Ref<eng::RectTransform> ClickableZone;
    // Multiplies the value after the power curve.
    float linearSensibility = 0.1f;
    // Exponent for the knob's offset; above 1, small movements count for proportionally less than
    // large ones.
    float powerSensibility = 1.5f;
    // Read only when a drag begins, so clearing it does not stop one in progress.
    bool enableJoystick = true;
    // Half of this width is the knob's largest travel.
    eng::Ref<eng::RectTransform> VirtualJoystickBackRect;
    bool controllingJoystick = false;
    // Sum of the movement since the last reset, in canvas units and not limited to the radius.
    eng::Vec2 joystickDelta{0, 0};
    // Not normalised to 1: a radius of 50 with the default sensibilities reaches about 35 on one
    // axis.
    eng::Vec2 joystickValues{0, 0};

    void onBeginDrag(eng::PointerEventData& e) override;
    void onDrag(eng::PointerEventData& e) override;
    void onEndDrag(eng::PointerEventData& e) override;
    void ResetJoystick();
    eng::Vec2 JoystickValues() const { return joystickValues; }

    static void describe(eng::TypeInfo<VirtualJoystickController>& t);

private:
    eng::Vec2 zoneScale() const;
    mutable const eng::Screen* screen_ = nullptr;  // looked up on first use (every drag)
};

}  // namespace fm
