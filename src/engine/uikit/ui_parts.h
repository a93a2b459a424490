// UiParts: the UI components of one object, found in a single pass over its components.
#pragma once

namespace eng {

class GameObject;
class RectTransform;
class Canvas;
class Graphic;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class RectMask2D;
class ScrollRect;

/// The first component of each kind on an object (nullptr when absent).
struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
    RectMask2D* mask = nullptr;
    ScrollRect* scroll = nullptr;
};

/// A second base of the UI kit's components. Layout and drawing look up several kinds per
/// object every frame; one cast per component to this base replaces a cast per kind.
class UiPart {
public:
    virtual ~UiPart() = default;
    /// Fills this component's slot when it is still empty.
    virtual void addTo(UiParts& parts) = 0;
};

UiParts uiParts(const GameObject& go);

/// `c` when it is enabled, else nullptr.
template <class T>
T* ifEnabled(T* c) {
    return c && c->enabled() ? c : nullptr;
}

}  // namespace eng
