/*
 * Keeps the colour state shared by drawn elements: crossFadeAlpha() records a fade, update()
 * advances it each time it runs, and drawColor() combines the result with colour and tint.
 */
#include "engine/uikit/graphic.h"

#include "engine/scene/time.h"

#include <algorithm>

namespace eng {

void Graphic::describe(TypeInfo<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (duration <= 0) {
        fadeAlpha_ = alpha;
        fading_ = false;
        return;
    }
    // Starts from the current alpha, so interrupting a fade causes no jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * fadeAlpha_};
}

void Graphic::update() {
    if (!fading_) return;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Capped at 1 so a long frame lands on the target; the duration is above 0 here.
    const float t = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1) fading_ = false;
}

}  // namespace eng
