/*
 * Scrolls a content rectangle behind a view by changing the content's anchoredPosition. Drags,
 * wheel steps and coasting go through moveContent, which clamps the move, while the normalised
 * setters place the content directly. A drag leaves its last speed in velocity_, and lateUpdate
 * spends it once dragging_ is cleared.
 */
#include "engine/uikit/scroll_rect.h"

#include "engine/scene/time.h"
#include "engine/uikit/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ScrollRect::describe(TypeInfo<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .field("onValueChanged", &ScrollRect::onValueChanged)
        .method("SetHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
        .method("SetVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

Rect ScrollRect::viewRect() const {
    if (const RectTransform* v = viewport.get()) return v->canvasRect();
    const RectTransform* own = getComponent<RectTransform>();
    return own ? own->canvasRect() : Rect{};
}

float ScrollRect::pixelScale() const {
    const Canvas* c = gameObject().getComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}

float ScrollRect::normalized(int axis) const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    const Rect view = viewRect(), box = c->canvasRect();
    const float hidden = box.size()[axis] - view.size()[axis];
    // Content that fits has no hidden length to divide by, so the result is 1 if its lower edge
    // lies below the view's and 0 otherwise.
    if (hidden <= 0.001f) return view.min[axis] > box.min[axis] + 0.001f ? 1.0f : 0.0f;
    // A view from 0 to 100 over content from -150 to 150 hides 200 and gives 150 / 200 = 0.75.
    return (view.min[axis] - box.min[axis]) / hidden;
}

void ScrollRect::setNormalized(int axis, float v) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = viewRect(), box = c->canvasRect();
    const float hidden = std::max(box.size()[axis] - view.size()[axis], 0.0f);
    const float wanted = view.min[axis] - std::clamp(v, 0.0f, 1.0f) * hidden;
    if (std::abs(wanted - box.min[axis]) < 1e-4f) return;
    // rectIn shifts the rectangle one for one with anchoredPosition, so the missing distance can
    // be added as it is.
    c->anchoredPosition[axis] += wanted - box.min[axis];
    onValueChanged.invoke();
}

float ScrollRect::horizontalNormalizedPosition() const {
    return normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalized(1);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
    setNormalized(0, v);
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
    setNormalized(1, v);
}

void ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    const bool axes[2] = {horizontal, vertical};
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis] || delta[axis] == 0) continue;
        const Rect view = viewRect(), box = c->canvasRect();
        const float hidden = std::max(box.size()[axis] - view.size()[axis], 0.0f);
        // The content's lower edge may sit anywhere from (view - hidden) up to the view's edge;
        // content shorter than the view stays at its top (vertical) or left (horizontal) end.
        const float lo = view.min[axis] - hidden, hi = hidden > 0 ? view.min[axis] : lo;
        // For a view from 0 to 100 and content 300 long, the lower edge is held between -200 and
        // 0.
        const float target = axis == 1 && hidden <= 0
                                 ? view.max[axis] - box.size()[axis]
                                 : std::clamp(box.min[axis] + delta[axis], lo, hi);
        // A clamped move ends the coasting on that axis while the other carries on. onDrag sets
        // velocity_ after its move and so overrides this.
        if (target != box.min[axis] + delta[axis]) velocity_[axis] = 0;
        if (std::abs(target - box.min[axis]) > 1e-5f) {
            c->anchoredPosition[axis] += target - box.min[axis];
            moved = true;
        }
    }
    if (moved) onValueChanged.invoke();
}

void ScrollRect::onBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::onDrag(PointerEventData& e) {
    const Vec2 delta = e.delta / pixelScale();
    moveContent(delta);
    const float dt = Time::unscaledDeltaTime();
    // A frame with no elapsed time keeps the earlier speed, which avoids a division by zero.
    if (dt > 0) velocity_ = delta / dt;
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void ScrollRect::onScroll(PointerEventData& e) {
    // Turning the wheel away from the user brings the top of the list into view.
    Vec2 delta = e.scrollDelta * scrollSensitivity;
    // One wheel step of +1 at sensitivity 20 moves the content down by 20. In a list that scrolls
    // sideways only, the next line turns the same step into 20 to the right, towards the left end.
    delta.y = -delta.y;
    if (!vertical && horizontal && delta.x == 0) delta.x = -delta.y;
    moveContent(delta);
}

void ScrollRect::lateUpdate() {
    if (dragging_ || velocity_ == Vec2(0, 0)) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    moveContent(velocity_ * dt);
    // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed of 1000
    // is 135 after one second, in however many frames.
    velocity_ *= std::pow(decelerationRate, dt);
    // Decay alone would not reach zero for a long time, so speeds below one unit per second are
    // cut off.
    if (glm::length(velocity_) < 1) velocity_ = {0, 0};
}

}  // namespace eng
