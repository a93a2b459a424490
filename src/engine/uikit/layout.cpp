/*
 * Sizes and places the elements under a canvas in two walks of the tree, axis 0 and then axis 1.
 * Each walk goes from parent to child: a node's size fitter acts first, then its rectangle is
 * computed, then its layout group places the children, whose own rectangles are read from that
 * result. The size functions serve both fitters and groups, and a group asks them about its
 * children, so one request can descend through nested groups.
 */
#include "engine/uikit/layout.h"

#include "engine/uikit/canvas.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"

#include <algorithm>

namespace eng {

float layoutMinSize(const UiParts& parts, int axis) {
    float min = 0;
    if (const LayoutGroup* g = ifEnabled(parts.group)) min = g->minSize(axis);
    // Zero counts as a set value here, so an element can bring a group's minimum down to 0; only
    // negative values leave it alone.
    if (const LayoutElement* e = ifEnabled(parts.element); e && e->min(axis) >= 0)
        min = e->min(axis);
    return min;
}

float layoutPreferredSize(const UiParts& parts, int axis) {
    float preferred = 0;
    if (const LayoutGroup* g = ifEnabled(parts.group))
        preferred = g->preferredSize(axis);
    else if (const Graphic* gr = ifEnabled(parts.graphic))
        preferred = gr->preferredSize(axis);
    if (const LayoutElement* e = ifEnabled(parts.element); e && e->preferred(axis) >= 0)
        preferred = e->preferred(axis);
    // The minimum wins over a smaller preferred size: preferred 50 with minimum 80 gives 80.
    return std::max(preferred, layoutMinSize(parts, axis));
}

float layoutFlexibleSize(const UiParts& parts, int axis) {
    const LayoutElement* e = ifEnabled(parts.element);
    return e && e->flexible(axis) > 0 ? e->flexible(axis) : 0;
}

float layoutMinSize(const GameObject& go, int axis) {
    return layoutMinSize(uiParts(go), axis);
}
float layoutPreferredSize(const GameObject& go, int axis) {
    return layoutPreferredSize(uiParts(go), axis);
}
float layoutFlexibleSize(const GameObject& go, int axis) {
    return layoutFlexibleSize(uiParts(go), axis);
}

namespace {
void fitToContent(RectTransform& rt, const UiParts& parts, const Rect& parentRect, int axis) {
    const ContentSizeFitter* fitter = ifEnabled(parts.fitter);
    if (!fitter || fitter->fit(axis) == FitMode::Unconstrained) return;
    const float size = fitter->fit(axis) == FitMode::MinSize ? layoutMinSize(parts, axis)
                                                             : layoutPreferredSize(parts, axis);
    // sizeDelta is added to the span between the anchors, so that span is taken off first: anchors
    // 0 and 1 in a parent 200 wide, with 150 wanted, give 150 - 200 = -50.
    const float anchorSize = (rt.anchorMax[axis] - rt.anchorMin[axis]) * parentRect.size()[axis];
    rt.sizeDelta[axis] = size - anchorSize;
}

void layoutNode(GameObject& go, const Rect& parentRect, int axis, bool isRoot,
                bool drivenByParent) {
    if (!go.activeInHierarchy()) return;
    Rect rect = parentRect;
    const UiParts parts = uiParts(go);
    const Canvas* rootCanvas = isRoot ? parts.canvas : nullptr;
    if (rootCanvas) {
        rect = rootCanvas->rootRect();
    } else if (RectTransform* rt = parts.rect) {
        // A group that places this element also sizes it; a fitter would fight it.
        if (!drivenByParent) fitToContent(*rt, parts, parentRect, axis);
        rect = rt->rectIn(parentRect);
    }
    LayoutGroup* group = ifEnabled(parts.group);
    if (group) group->arrange(axis, rect);
    for (GameObject* child : go.children())
        layoutNode(*child, rect, axis, false, group != nullptr);
}
}  // namespace

void runLayout(const Canvas& canvas) {
    for (int axis = 0; axis < 2; ++axis)
        layoutNode(canvas.gameObject(), Rect{}, axis, true, false);
}

}  // namespace eng
