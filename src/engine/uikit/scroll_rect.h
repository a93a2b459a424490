// ScrollRect: a viewport over a larger content rectangle, moved by dragging and the wheel.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_event.h"
#include "engine/uikit/pointer_events.h"
#include "engine/uikit/rect_transform.h"

namespace eng {

/// Normalised positions run 0..1: horizontal 0 shows the left end, vertical 1 shows the top.
/// Without a viewport the ScrollRect's own rectangle is the viewport and clips its children.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.scroll) p.scroll = this;
    }
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the velocity kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 20;
    SceneEvent onValueChanged;

    static void describe(TypeInfo<ScrollRect>& t);

    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    /// Canvas units per second, while coasting after a drag.
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {0, 0}; }

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;
    /// Coasts with inertia in unscaled time, so lists scroll while the game is paused.
    void lateUpdate() override;

private:
    Rect viewRect() const;
    /// Moves the content by `delta` canvas units, clamped to its bounds.
    void moveContent(Vec2 delta);
    float normalized(int axis) const;
    void setNormalized(int axis, float v);
    float pixelScale() const;

    Vec2 velocity_{0, 0};
    Vec2 lastDragDelta_{0, 0};
    float lastDragTime_ = 0;
    bool dragging_ = false;
};

}  // namespace eng
