/*
 * Places a group's children by writing their anchors, sizeDelta and anchoredPosition through
 * placeChildAlongAxis(). Size queries and arrange() both gather the children afresh with
 * layoutChildren(). Rows and columns build on the children's preferred, minimum and flexible
 * sizes, which may involve nested groups, while the grid relies on its fixed cell size. A grid's
 * height depends on how many columns fit its width, so widths must be settled before heights are
 * asked.
 */
#include "engine/uikit/layout_group.h"

#include "engine/uikit/layout.h"
#include "engine/uikit/layout_element.h"

#include <algorithm>
#include <cmath>

namespace eng {

void LayoutGroup::describe(TypeInfo<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding)
        .field("childAlignment", &LayoutGroup::childAlignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
}

// Returns a reference to this group's own buffer, which the next call clears and refills. Nested
// groups fill their own buffers, so asking a child for its size while looping over the list leaves
// the list intact.
const std::vector<LayoutGroup::Child>& LayoutGroup::layoutChildren() const {
    children_.clear();
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        const UiParts parts = uiParts(*child);
        RectTransform* rt = parts.rect;
        if (!rt) continue;
        const LayoutElement* e = parts.element;
        if (e && e->enabled() && e->ignoreLayout) continue;
        children_.push_back({rt, parts});
    }
    return children_;
}

float LayoutGroup::alignment(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // With values in the order describe() lists them, the remainder is the column and the quotient
    // the row: MiddleRight is 5, so x gives 2 * 0.5 = 1 and y gives 1 * 0.5 = 0.5.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void placeChildAlongAxis(RectTransform& child, int axis, float start, float size) {
    // Both anchors are made equal below, so they span nothing and sizeDelta is the whole size.
    child.sizeDelta[axis] = size;
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.anchoredPosition.x = start + child.pivot.x * size;
    } else {
        // Measured down from the top edge, as rows are read.
        child.anchorMin.y = child.anchorMax.y = 1;
        // Down is negative: start 10, size 20 and pivot 0.5 give -10 - 10 = -20, the pivot's place
        // below the top edge.
        child.anchoredPosition.y = -start - (1 - child.pivot.y) * size;
    }
}

void HorizontalOrVerticalLayoutGroup::describe(TypeInfo<HorizontalOrVerticalLayoutGroup>& t) {
    t.base<LayoutGroup>()
        .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

namespace {
float currentSize(const RectTransform& child, const Rect& parent, int axis) {
    return child.rectIn(parent).size()[axis];
}
}  // namespace

float HorizontalOrVerticalLayoutGroup::contentSize(int axis, bool preferred) const {
    const auto& children = layoutChildren();
    float total = 0;
    for (const Child& c : children) {
        // No parent rectangle is known here, so an uncontrolled child counts with its sizeDelta,
        // which equals its size once its anchors coincide.
        const float size = !controls(axis) ? c.rect->sizeDelta[axis]
                           : preferred     ? layoutPreferredSize(c.parts, axis)
                                           : layoutMinSize(c.parts, axis);
        // Sizes add up along the main axis, and the largest counts across it: children of 50, 50
        // and 30 with spacing 10 need 150 along and 50 across, before padding.
        total = axis == mainAxis_ ? total + size : std::max(total, size);
    }
    if (axis == mainAxis_ && children.size() > 1)
        total += spacing * static_cast<float>(children.size() - 1);
    return total + padding.total(axis);
}

void HorizontalOrVerticalLayoutGroup::arrange(int axis, const Rect& rect) {
    const std::vector<Child>& children = layoutChildren();
    const float inner = rect.size()[axis] - padding.total(axis);
    if (axis != mainAxis_) {
        for (const Child& c : children) {
            float size = currentSize(*c.rect, rect, axis);
            if (controls(axis)) {
                const float pref = layoutPreferredSize(c.parts, axis);
                size = expands(axis) ? std::max(inner, layoutMinSize(c.parts, axis))
                                     : std::min(pref, inner);
            }
            // For a child larger than the inner space, inner - size is negative, so a centred
            // child sticks out equally at both ends.
            placeChildAlongAxis(*c.rect, axis,
                                padding.start(axis) + (inner - size) * alignment(axis), size);
        }
        return;
    }
    sizes_.clear();
    weights_.clear();
    float used = 0, weightSum = 0;
    for (const Child& c : children) {
        const float size =
            controls(axis) ? layoutPreferredSize(c.parts, axis) : currentSize(*c.rect, rect, axis);
        // An expanding group raises weights below 1 to 1; uncontrolled children get 0 and so keep
        // their size.
        const float weight = controls(axis) ? std::max(layoutFlexibleSize(c.parts, axis),
                                                       expands(axis) ? 1.0f : 0.0f)
                                            : 0;
        sizes_.push_back(size);
        weights_.push_back(weight);
        used += size;
        weightSum += weight;
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (!children.empty()) used += spacing * static_cast<float>(children.size() - 1);
    float extra = inner - used;
    // Spare space is shared by weight: 300 inner, no spacing and two children of 100 with weights
    // 1 and 3 leave 100, giving 125 and 175. Without spare space the sizes stay as they are.
    if (extra > 0 && weightSum > 0) {
        for (std::size_t i = 0; i < sizes_.size(); ++i)
            sizes_[i] += extra * weights_[i] / weightSum;
        extra = 0;
    }
    // Alignment matters only when no child took the spare space. Content that is too long starts
    // at the padding and runs over the far end.
    float pos = padding.start(axis) + std::max(extra, 0.0f) * alignment(axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        placeChildAlongAxis(*children[i].rect, axis, pos, sizes_[i]);
        pos += sizes_[i] + spacing;
    }
}

void GridLayoutGroup::describe(TypeInfo<GridLayoutGroup>& t) {
    t.base<LayoutGroup>()
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraint", &GridLayoutGroup::constraint,
               {"Flexible", "FixedColumnCount", "FixedRowCount"})
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::columnsFor(float width, int count) const {
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) return fixed;
    if (constraint == GridConstraint::FixedRowCount)
        return std::max(1, (count + fixed - 1) / fixed);
    const float inner = width - padding.total(0);
    // One spacing is added because the last column needs none after it: inner width 320, cells of
    // 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a column
    // that fits exactly.
    return std::max(
        1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

float GridLayoutGroup::preferredSize(int axis) const {
    const int count = static_cast<int>(layoutChildren().size());
    if (count == 0) return padding.total(axis);
    int columns;
    if (axis == 0) {
        // A flexible grid asks for a roughly square shape, so 10 children want 4 columns.
        columns = constraint == GridConstraint::Flexible
                      ? static_cast<int>(std::ceil(std::sqrt(count)))
                      : columnsFor(0, count);
    } else {
        const RectTransform* rt = getComponent<RectTransform>();
        // Uses the element's present width, or the one last seen by arrange() if there is no
        // RectTransform.
        columns = columnsFor(rt ? rt->canvasRect().width() : lastWidth_, count);
    }
    const int cells = axis == 0 ? std::min(columns, count) : (count + columns - 1) / columns;
    return padding.total(axis) + static_cast<float>(cells) * cellSize[axis] +
           static_cast<float>(cells - 1) * spacing[axis];
}

void GridLayoutGroup::arrange(int axis, const Rect& rect) {
    const std::vector<Child>& children = layoutChildren();
    const int count = static_cast<int>(children.size());
    // Also keeps columns from becoming 0 below, which would divide by zero.
    if (count == 0) return;
    lastWidth_ = rect.width();
    // Capping at the child count lets alignment centre only the columns in use.
    const int columns = std::min(columnsFor(rect.width(), count), count);
    const int rows = (count + columns - 1) / columns;
    const int cells = axis == 0 ? columns : rows;
    const float content =
        static_cast<float>(cells) * cellSize[axis] + static_cast<float>(cells - 1) * spacing[axis];
    const float inner = rect.size()[axis] - padding.total(axis);
    const float start = padding.start(axis) + std::max(inner - content, 0.0f) * alignment(axis);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 5 lands in column 2, row 1.
        const int cell = axis == 0 ? i % columns : i / columns;
        placeChildAlongAxis(*children[static_cast<std::size_t>(i)].rect, axis,
                            start + static_cast<float>(cell) * (cellSize[axis] + spacing[axis]),
                            cellSize[axis]);
    }
}

}  // namespace eng
