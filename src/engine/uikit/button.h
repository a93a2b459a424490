// Button: a clickable element that tints its graphic for hover, press and disabled states.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_event.h"
#include "engine/uikit/graphic.h"
#include "engine/uikit/pointer_events.h"

namespace eng {

/// Clicks reach `onClick` (its scene entries, then code listeners) only while interactable.
class Button : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    /// The graphic that is tinted; the button's own graphic when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SceneEvent onClick;

    static void describe(TypeInfo<Button>& t);

    void setInteractable(bool value) { interactable = value; }
    bool isInteractable() const { return interactable; }
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    /// The tint the button currently asks of its graphic.
    Color currentTint() const;

    void onPointerEnter(PointerEventData&) override { hovered_ = true; }
    void onPointerExit(PointerEventData&) override { hovered_ = false; }
    void onPointerDown(PointerEventData&) override { pressed_ = interactable; }
    void onPointerUp(PointerEventData&) override { pressed_ = false; }
    void onPointerClick(PointerEventData& e) override;
    /// Applies the tint every frame, so `interactable` can be set from anywhere.
    void update() override;
    void onDisable() override;

private:
    Graphic* graphic() const;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace eng
