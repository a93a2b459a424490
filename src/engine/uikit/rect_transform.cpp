/*
 * Works out a UI element's rectangle from its ancestors on request and stores none of the results.
 * canvasRect climbs through parentRect until it meets a root canvas, and rectIn applies anchors,
 * size and pivot at the levels below. The offset setters measure the present offsets by the same
 * route and write the difference into sizeDelta and anchoredPosition.
 */
#include "engine/uikit/rect_transform.h"

#include "engine/uikit/canvas.h"

namespace eng {

void RectTransform::describe(TypeInfo<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
Rect anchorRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax) {
    return {parent.min + anchorMin * parent.size(), parent.min + anchorMax * parent.size()};
}
}  // namespace

Rect RectTransform::rectIn(const Rect& parent) const {
    const Rect a = anchorRect(parent, anchorMin, anchorMax);
    const Vec2 size = a.size() + sizeDelta;
    // On one axis, a parent from 0 to 200 with anchors and pivot at 0.5, anchoredPosition 10 and
    // sizeDelta 100 gives pivotPoint 110 and a rectangle from 60 to 160.
    const Vec2 pivotPoint = a.min + pivot * a.size() + anchoredPosition + animationOffset;
    const Vec2 min = pivotPoint - pivot * size;
    return {min, min + size};
}

RectTransform* RectTransform::parentRectTransform() const {
    const GameObject* parent = gameObject().parent();
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

Rect RectTransform::parentRect() const {
    if (const Canvas* own = getComponent<Canvas>(); own && own->isRoot()) return own->rootRect();
    if (const RectTransform* p = parentRectTransform()) return p->canvasRect();
    return {};
}

Rect RectTransform::canvasRect() const {
    if (const Canvas* own = getComponent<Canvas>(); own && own->isRoot()) return own->rootRect();
    return rectIn(parentRect());
}

Rect RectTransform::rect() const {
    const Rect r = canvasRect();
    const Vec2 size = r.size();
    const Vec2 min = -pivot * size;
    return {min, min + size};
}

Vec2 RectTransform::offsetMin() const {
    const Rect p = parentRect();
    // animationOffset is taken out so that a running animation does not leak into the layout
    // values the setters write.
    return rectIn(p).min - animationOffset - (p.min + anchorMin * p.size());
}

Vec2 RectTransform::offsetMax() const {
    const Rect p = parentRect();
    return rectIn(p).max - animationOffset - (p.min + anchorMax * p.size());
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Keep the upper-right corner: size and pivot point change together.
    const Vec2 delta = v - offsetMin();
    // With delta 10 and pivot 0.5 the size shrinks by 10 and the pivot point moves by 5, so the
    // lower edge rises by 10 and the upper one stays.
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2(1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = parentRect();
    const float anchorSize = (anchorMax[axis] - anchorMin[axis]) * p.size()[axis];
    // Anchors spanning a parent 300 wide and a size of 200 give sizeDelta -100.
    sizeDelta[axis] = size - anchorSize;
}

}  // namespace eng
