#include "engine/uikit/layout.h"

#include "engine/uikit/canvas.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"

#include <algorithm>

namespace eng {

namespace {
template <class T>
T* enabledComponent(const GameObject& go) {
    T* c = go.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}
}  // namespace

float layoutMinSize(const GameObject& go, int axis) {
    float min = 0;
    if (const LayoutGroup* g = enabledComponent<LayoutGroup>(go)) min = g->minSize(axis);
    if (const LayoutElement* e = enabledComponent<LayoutElement>(go); e && e->min(axis) >= 0) min = e->min(axis);
    return min;
}

float layoutPreferredSize(const GameObject& go, int axis) {
    float preferred = 0;
    if (const LayoutGroup* g = enabledComponent<LayoutGroup>(go)) preferred = g->preferredSize(axis);
    else if (const Graphic* gr = enabledComponent<Graphic>(go)) preferred = gr->preferredSize(axis);
    if (const LayoutElement* e = enabledComponent<LayoutElement>(go); e && e->preferred(axis) >= 0)
        preferred = e->preferred(axis);
    return std::max(preferred, layoutMinSize(go, axis));
}

float layoutFlexibleSize(const GameObject& go, int axis) {
    const LayoutElement* e = enabledComponent<LayoutElement>(go);
    return e && e->flexible(axis) > 0 ? e->flexible(axis) : 0;
}

namespace {
void fitToContent(RectTransform& rt, const GameObject& go, const Rect& parentRect, int axis) {
    const ContentSizeFitter* fitter = enabledComponent<ContentSizeFitter>(go);
    if (!fitter || fitter->fit(axis) == FitMode::Unconstrained) return;
    const float size = fitter->fit(axis) == FitMode::MinSize ? layoutMinSize(go, axis) : layoutPreferredSize(go, axis);
    const float anchorSize = (rt.anchorMax[axis] - rt.anchorMin[axis]) * parentRect.size()[axis];
    rt.sizeDelta[axis] = size - anchorSize;
}

void layoutNode(GameObject& go, const Rect& parentRect, int axis, bool isRoot, bool drivenByParent) {
    if (!go.activeInHierarchy()) return;
    Rect rect = parentRect;
    const Canvas* rootCanvas = isRoot ? go.getComponent<Canvas>() : nullptr;
    if (rootCanvas) {
        rect = rootCanvas->rootRect();
    } else if (RectTransform* rt = go.getComponent<RectTransform>()) {
        // A group that places this element also sizes it; a fitter would fight it.
        if (!drivenByParent) fitToContent(*rt, go, parentRect, axis);
        rect = rt->rectIn(parentRect);
    }
    LayoutGroup* group = enabledComponent<LayoutGroup>(go);
    if (group) group->arrange(axis, rect);
    for (GameObject* child : go.children()) layoutNode(*child, rect, axis, false, group != nullptr);
}
}  // namespace

void runLayout(const Canvas& canvas) {
    for (int axis = 0; axis < 2; ++axis) layoutNode(canvas.gameObject(), Rect{}, axis, true, false);
}

}  // namespace eng
