// EventSystem: turns pointer input into UI events delivered to the top-most element hit.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/pointer_events.h"
#include "engine/uikit/pointer_source.h"

#include <array>
#include <vector>

namespace eng {

class Canvas;
class UiSystem;

/// The part of the event system that can be switched off: while a StandaloneInputModule on the
/// event system's object is disabled, pointer input is read and dropped, and no event is sent.
class StandaloneInputModule : public Component {
public:
    static void describe(TypeInfo<StandaloneInputModule>&) {}
};

/// One per scene (the "EventSystem" object). Hit testing walks screen canvases front to back;
/// an element is hit when it is a raycast target under the pointer and inside every clip.
class EventSystem : public Component {
public:
    /// Pixels a pointer must move after going down before a drag begins.
    int pixelDragThreshold = 10;

    static void describe(TypeInfo<EventSystem>& t);

    /// Reads every pending input and delivers the events (called by the UI system each frame).
    void process(PointerSource& source);
    /// The top-most raycast target under a window pixel, or nullptr.
    GameObject* raycast(Vec2 pixel) const;
    /// Whether some pointer is over a UI element.
    bool isPointerOverElement(int pointerId) const;

    void onEnable() override;
    void onDisable() override;

private:
    struct PointerState {
        int id = 0;
        bool inUse = false;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        PointerButton button = PointerButton::Left;
        Ref<GameObject> hovered;
        Ref<GameObject> downTarget, upTarget, clickTarget, dragTarget;
    };

    bool moduleEnabled() const;
    PointerState* state(int pointerId, bool create);
    void handle(const PointerInput& in);
    void down(PointerState& s, const PointerInput& in, PointerEventData& e);
    void move(PointerState& s, PointerEventData& e);
    void up(PointerState& s, const PointerInput& in, PointerEventData& e);
    void updateHover(PointerState& s, GameObject* hit, PointerEventData& e);
    /// The UI system, looked up on first use (see Canvas::system).
    UiSystem* system() const;

    mutable UiSystem* ui_ = nullptr;
    std::array<PointerState, 16> pointers_{};
    mutable std::vector<Canvas*> order_;  // scratch for hit testing
};

}  // namespace eng
