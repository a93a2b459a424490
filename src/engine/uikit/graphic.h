// Graphic: the base of every drawn UI element (texts, images, raw images).
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/rect_transform.h"

namespace eng {

class UiMeshBuilder;

class Graphic : public Component, public UiPart {
public:
    void addTo(UiParts& p) override {
        if (!p.graphic) p.graphic = this;
    }
    Color color = Color::white();
    /// Whether the event system can hit this element.
    bool raycastTarget = true;

    static void describe(TypeInfo<Graphic>& t);

    /// Moves the render alpha (not `color`) to `alpha` over `duration` seconds, scaled time
    /// unless `ignoreTimeScale`.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = false);
    /// Render alpha set by cross-fades, multiplied into the drawn colour.
    float fadeAlpha() const { return fadeAlpha_; }
    /// Multiplier a button applies for its hover, press and disabled states.
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    /// color x tint, alpha x fade alpha: what the vertices carry.
    Color drawColor() const;
    /// Whether the drawn alpha is so low that every vertex would carry alpha 0: such an
    /// element (a pointer-only zone, a faded-out fader) emits nothing but is still hit.
    bool transparent() const { return drawColor().a * 255.0f < 0.5f; }

    RectTransform* rectTransform() const { return getComponent<RectTransform>(); }

    /// Appends this element's triangles for `rect` (canvas units). `pixelScale` is screen
    /// pixels per canvas unit, so text can be rasterised at the size it shows.
    virtual void populate(UiMeshBuilder& out, const Rect& rect, float pixelScale) const = 0;

    /// What a layout group or size fitter gives this element along axis 0 (x) or 1 (y).
    virtual float preferredSize(int axis) const {
        (void)axis;
        return 0;
    }

    /// Advances a cross-fade.
    void update() override;

private:
    Color tint_ = Color::white();
    float fadeAlpha_ = 1;
    float fadeFrom_ = 1, fadeTo_ = 1, fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fading_ = false;
    bool fadeUnscaled_ = false;
};

}  // namespace eng
