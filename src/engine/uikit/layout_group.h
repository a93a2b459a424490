// Layout groups: place their active children in a column, a row or a grid of cells.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"

#include <vector>

namespace eng {

/// Space kept free inside a group's rectangle, canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void describe(TypeInfo<RectOffset>& t) {
        t.field("left", &RectOffset::left)
            .field("right", &RectOffset::right)
            .field("top", &RectOffset::top)
            .field("bottom", &RectOffset::bottom);
    }
    /// Start (left or top) and total padding along an axis.
    float start(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    float total(int axis) const {
        return static_cast<float>(axis == 0 ? left + right : top + bottom);
    }
};

/// Shared settings. Layout runs one axis at a time (widths, then heights) so that wrapped
/// texts know their width before their height is asked.
class LayoutGroup : public Component, public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.group) p.group = this;
    }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void describe(TypeInfo<LayoutGroup>& t);

    /// Sets the children's rectangles along `axis` inside `rect` (this group's rectangle).
    virtual void arrange(int axis, const Rect& rect) = 0;
    /// Minimum and preferred size of the group's content along `axis`, padding included.
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;

protected:
    /// Active children that take part (not ignoring layout), in sibling order.
    struct Child {
        RectTransform* rect;
        UiParts parts;
    };
    const std::vector<Child>& layoutChildren() const;
    /// 0 at the start (left or top), 0.5 centred, 1 at the end, from childAlignment.
    float alignment(int axis) const;

private:
    mutable std::vector<Child> children_;
};

/// A column (vertical) or row (horizontal) of children with `spacing` between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    static void describe(TypeInfo<HorizontalOrVerticalLayoutGroup>& t);

    void arrange(int axis, const Rect& rect) override;
    float minSize(int axis) const override { return contentSize(axis, false); }
    float preferredSize(int axis) const override { return contentSize(axis, true); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    float contentSize(int axis, bool preferred) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    int mainAxis_;
    std::vector<float> sizes_, weights_;  // reused by arrange()
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    static void describe(TypeInfo<VerticalLayoutGroup>& t) {
        t.base<HorizontalOrVerticalLayoutGroup>();
    }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    static void describe(TypeInfo<HorizontalLayoutGroup>& t) {
        t.base<HorizontalOrVerticalLayoutGroup>();
    }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Rows of equal cells, filled left to right from the top.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void describe(TypeInfo<GridLayoutGroup>& t);

    void arrange(int axis, const Rect& rect) override;
    float minSize(int axis) const override { return preferredSize(axis); }
    float preferredSize(int axis) const override;

private:
    /// Columns that fit `width` (or the constraint), at least 1.
    int columnsFor(float width, int count) const;
    mutable float lastWidth_ = 0;
};

/// Places a child's edge along one axis: `start` from the parent's top or left edge.
void placeChildAlongAxis(RectTransform& child, int axis, float start, float size);

}  // namespace eng
