// The calls the event system makes on components, and what they are told.
#pragma once

#include "base/maths.h"
#include "engine/scene/ref.h"

namespace eng {

class GameObject;

enum class PointerButton { Left, Right, Middle };

/// One pointer event; positions in window pixels, origin bottom-left, y up.
struct PointerEventData {
    Vec2 position{0, 0};
    /// Movement since the previous event of this pointer.
    Vec2 delta{0, 0};
    /// Where the pointer went down.
    Vec2 pressPosition{0, 0};
    /// Mouse: -1 left, -2 right, -3 middle; touches: the finger index from 0.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    /// Wheel movement (wheel events only); positive y is the wheel turned away from the user.
    Vec2 scrollDelta{0, 0};
    bool dragging = false;
    /// The object the event was delivered to first (the top-most one hit).
    Ref<GameObject> hit;
};

// Each interface is one call; a component implements the ones it wants. Delivery bubbles from
// the object hit up through its ancestors to the first object that has a receiver.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};

}  // namespace eng
