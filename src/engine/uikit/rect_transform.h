// RectTransform: the layout rectangle of a UI element inside its parent's rectangle.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/ui_parts.h"

namespace eng {

/// An axis-aligned rectangle in canvas units, origin bottom-left, y up.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

class Canvas;

/// Lives beside the object's Transform. The rectangle follows the anchor equations: anchors
/// pick a sub-rectangle of the parent, sizeDelta grows it, the pivot and anchoredPosition place
/// it. Children are ordered by the object's sibling order.
class RectTransform : public Component, public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.rect) p.rect = this;
    }
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeInfo<RectTransform>& t);

    /// This element's rectangle within `parent` (the parent's rectangle, canvas units).
    Rect rectIn(const Rect& parent) const;
    /// The rectangle in its canvas's units (the canvas root fills the screen or its own size).
    Rect canvasRect() const;
    /// The rectangle relative to the pivot point, as local coordinates: width and height read here.
    Rect rect() const;
    /// The parent's rectangle in canvas units (the canvas size for a canvas root).
    Rect parentRect() const;

    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    /// Moves the lower-left edges, keeping the upper-right ones.
    void setOffsetMin(Vec2 v);
    /// Moves the upper-right edges, keeping the lower-left ones.
    void setOffsetMax(Vec2 v);
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors, keeping the pivot point.
    void setSizeWithCurrentAnchors(int axis, float size);

    /// The nearest RectTransform of an ancestor, or nullptr at a canvas root.
    RectTransform* parentRectTransform() const;
    /// The canvas this element belongs to (its own or the nearest ancestor's).
    Canvas* canvas() const;

    /// Extra displacement applied after layout (move animators), canvas units.
    Vec2 animationOffset{0, 0};
};

}  // namespace eng
