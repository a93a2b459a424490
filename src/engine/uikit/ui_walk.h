// Walks a canvas tree in drawing order with each element's rectangle, scale and clip.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/rect_mask.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/scroll_rect.h"

#include <algorithm>

namespace eng {

/// Canvas-space mapping from an element's layout space: p * scale + offset (local scales).
struct UiAffine {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 apply(Vec2 p) const { return p * scale + offset; }
    Rect apply(const Rect& r) const {
        const Vec2 a = apply(r.min), b = apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    bool identity() const { return scale == Vec2(1, 1) && offset == Vec2(0, 0); }
    /// This mapping after a scale of `s` about `pivot` (both in layout space).
    UiAffine scaledAbout(Vec2 pivot, Vec2 s) const { return {scale * s, apply(pivot - pivot * s)}; }
};

/// What the walk hands each active element.
struct UiNode {
    GameObject& object;
    const UiParts& parts;
    Rect rect;         // layout rectangle, before local scales
    UiAffine affine;   // layout space to canvas space
    const Rect* clip;  // canvas-space clip, or nullptr
};

namespace detail {
inline bool clipsChildren(const UiParts& parts) {
    if (ifEnabled(parts.mask)) return true;
    const ScrollRect* s = ifEnabled(parts.scroll);
    return s && !s->viewport;
}

template <class Fn>
void walkNode(GameObject& go, const Rect& parentRect, const UiAffine& parentAffine,
              const Rect* clip, bool isRoot, Fn& fn) {
    if (!go.activeInHierarchy()) return;
    const UiParts parts = uiParts(go);
    const RectTransform* rt = parts.rect;
    const Canvas* rootCanvas = isRoot ? parts.canvas : nullptr;
    const Rect rect = rootCanvas ? rootCanvas->rootRect()
                      : rt       ? rt->rectIn(parentRect)
                                 : parentRect;
    UiAffine affine = parentAffine;
    const Vec3 s = go.transform().localScale();
    if (!isRoot && (s.x != 1 || s.y != 1)) {
        const Vec2 pivot = rt ? rect.min + rt->pivot * rect.size() : rect.center();
        affine = parentAffine.scaledAbout(pivot, Vec2(s.x, s.y));
    }
    fn(UiNode{go, parts, rect, affine, clip});
    Rect ownClip;
    const Rect* childClip = clip;
    if (detail::clipsChildren(parts)) {
        ownClip = affine.apply(rect);
        if (clip) {
            ownClip.min = glm::max(ownClip.min, clip->min);
            ownClip.max = glm::max(ownClip.min, glm::min(ownClip.max, clip->max));
        }
        childClip = &ownClip;
    }
    for (GameObject* child : go.children())
        walkNode(*child, rect, affine, childClip, false, fn);
}
}  // namespace detail

/// Calls fn(const UiNode&) for the canvas object and each active descendant, parents first,
/// children in sibling order (later siblings draw on top).
template <class Fn>
void walkCanvas(const Canvas& canvas, Fn&& fn) {
    detail::walkNode(canvas.gameObject(), Rect{}, UiAffine{}, nullptr, true, fn);
}

}  // namespace eng
