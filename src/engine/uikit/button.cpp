/*
 * Pointer events set the hover and press flags, and update() turns them into a tint on the graphic
 * each frame.
 */
#include "engine/uikit/button.h"

namespace eng {

void Button::describe(TypeInfo<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .method("SetInteractable", &Button::setInteractable);
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

Color Button::currentTint() const {
    // The order is the priority: disabled beats pressed, and pressed beats hovered.
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::onPointerClick(PointerEventData& e) {
    if (!interactable || e.button != PointerButton::Left) return;
    onClick.invoke();
}

void Button::update() {
    if (Graphic* g = graphic()) g->setTint(currentTint());
}

void Button::onDisable() {
    // Clearing the flags keeps a button that is enabled again from starting out hovered or
    // pressed; white takes the last state's tint off the graphic.
    hovered_ = pressed_ = false;
    if (Graphic* g = graphic()) g->setTint(Color::white());
}

}  // namespace eng
