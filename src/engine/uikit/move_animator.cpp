/*
 * Slides an element by writing its RectTransform's animationOffset, which is the away displacement
 * times 1 - shown_. begin() fixes the starting point and restarts the clock, update() eases shown_
 * towards 1 or 0, and apply() turns it into an offset. The displacement is worked out again at
 * each apply(), so a running move follows changes in the layout or canvas.
 */
#include "engine/uikit/move_animator.h"

#include "engine/scene/time.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/rect_transform.h"

#include <algorithm>

namespace eng {

void MoveAnimator::describe(TypeInfo<MoveAnimator>& t) {
    t.field("from", &MoveAnimator::from, {"Left", "Right", "Top", "Bottom", "Offset"})
        .field("offset", &MoveAnimator::offset)
        .field("duration", &MoveAnimator::duration)
        .field("delay", &MoveAnimator::delay)
        .field("easing", &MoveAnimator::easing,
               {"Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
                "InBack", "OutBack"})
        .field("startHidden", &MoveAnimator::startHidden)
        .method("MoveIn", &MoveAnimator::MoveIn)
        .method("MoveOut", &MoveAnimator::MoveOut)
        .method("MoveInWithChildren", &MoveAnimator::MoveInWithChildren)
        .method("MoveOutWithChildren", &MoveAnimator::MoveOutWithChildren);
}

Vec2 MoveAnimator::awayOffset() const {
    if (from == MoveFrom::Offset) return offset;
    const RectTransform* rt = getComponent<RectTransform>();
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!rt || !canvas) return offset;
    // Just far enough that the element's rectangle is wholly outside the canvas.
    Rect r = rt->canvasRect();
    // The offset in force is taken off so the distance is measured from the laid-out place;
    // otherwise each frame's result would feed into the next.
    r.min -= rt->animationOffset;
    r.max -= rt->animationOffset;
    const Rect c = canvas->rootRect();
    switch (from) {
        case MoveFrom::Left:
            // With the canvas starting at x 0 and the element's right edge at 150, this gives
            // -150, which brings the two edges together.
            return {c.min.x - r.max.x, 0};
        case MoveFrom::Right:
            return {c.max.x - r.min.x, 0};
        case MoveFrom::Top:
            return {0, c.max.y - r.min.y};
        case MoveFrom::Bottom:
            return {0, c.min.y - r.max.y};
        case MoveFrom::Offset:
            break;
    }
    return offset;
}

void MoveAnimator::awake() {
    if (startHidden) {
        shown_ = 0;
        apply();
    }
}

void MoveAnimator::begin(bool in) {
    // A move in always comes from away, unless it turns round a move out half way.
    from_ = shown_ = in && !(moving_ && !towardsIn_) ? 0.0f : shown_;
    towardsIn_ = in;
    // The delay counts again from here, even when a move turns round half way.
    elapsed_ = 0;
    moving_ = true;
    apply();
}

void MoveAnimator::moveIn(bool withChildren) {
    begin(true);
    if (!withChildren) return;
    for (MoveAnimator* m : getComponentsInChildren<MoveAnimator>())
        if (m != this) m->moveIn(false);
}

void MoveAnimator::moveOut(bool withChildren) {
    begin(false);
    if (!withChildren) return;
    for (MoveAnimator* m : getComponentsInChildren<MoveAnimator>())
        if (m != this) m->moveOut(false);
}

void MoveAnimator::update() {
    if (!moving_) return;
    elapsed_ += Time::deltaTime();
    // Time within the delay clamps to 0: delay 0.2 and duration 0.5 give t = 0.5 after 0.45
    // seconds. A duration of 0 jumps to the end once the delay is over, without dividing.
    const float t = duration > 0 ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f)
                                 : (elapsed_ >= delay ? 1.0f : 0.0f);
    const float target = towardsIn_ ? 1.0f : 0.0f;
    shown_ = from_ + (target - from_) * ease(easing, t);
    // Summed frame deltas fall a hair short of the duration; do not leave a last tiny step.
    if (t >= 1 || elapsed_ >= delay + duration - 1e-4f) {
        // Set directly so that shown() ends at exactly 0 or 1, whatever the easing returned.
        shown_ = target;
        moving_ = false;
    }
    apply();
}

void MoveAnimator::apply() {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    const Vec2 away = awayOffset();
    rt->animationOffset = away * (1 - shown_);
}

}  // namespace eng
