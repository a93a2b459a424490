/*
 * Shows a short-lived text that drifts upward, fades and then destroys its own object. The display
 * calls set the text and perhaps its colour, then all end in the DisplayScore without arguments,
 * which starts the rise and schedules the fade and the removal. A flag lets that start happen only
 * once per object. The text reference may be null, in which case the object still moves and
 * removes itself.
 */
#include "gameplay/HitScoreDisplay.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/ColorBlindPalette.h"
#include "gameplay/SimpleTarget.h"

#include <cmath>

namespace fm {

void HitScoreDisplay::awake() {
    if (!text) text.reset(getComponentInChildren<eng::Text>(true));
    // This replaces any scale set on the object; a factor of 1 gives a scale of 5 on each axis.
    transform().setLocalScale(eng::Vec3(scaleFactor * 5));
    if (autoStart) DisplayScore();
}

void HitScoreDisplay::DisplayText(const std::string& message) {
    // The text is set before the guarded start, so a later call still changes the words but does
    // not extend the display time.
    if (text) text->setText(message);
    DisplayScore();
}

void HitScoreDisplay::DisplayHit(const std::string& message, HIT_TYPE type) {
    const std::string_view mark = ColorBlindPalette::hitMark(type);
    // Without a mark for this hit type, or with the palette off, the message keeps its text and
    // colour.
    if (mark.empty() || !ColorBlindPalette::enabled(world())) {
        DisplayText(message);
        return;
    }
    SetColor(ColorBlindPalette::hitColor(type));
    DisplayText(std::string(mark) + " " + message);
}

void HitScoreDisplay::DisplayScore(int score) {
    SetScore(score);
    // Zero and positive scores keep the colour that the text already has.
    if (score < 0) SetColor(eng::Color{1, 0, 0, 1});
    DisplayScore();
}

void HitScoreDisplay::DisplayScore() {
    // A second call restarts nothing: the text already rises and has its removal scheduled.
    if (displaying_) return;
    displaying_ = true;
    startSequence(DisplayingScore());
    // Both delays count from this call, so fadeAwayAfter should be less than duration for the fade
    // to be seen.
    invoke("StartFadeAway", fadeAwayAfter, [this] { StartFadeAway(); });
    invoke("DestroyAfter", duration, [this] { DestroyAfter(); });
}

void HitScoreDisplay::SetScore(int score) {
    if (text) text->setText(std::to_string(score));
}

void HitScoreDisplay::SetColor(eng::Color color) {
    if (text) text->color = color;
}

void HitScoreDisplay::StartFadeAway() {
    // The fade fills the time that is left: with 5 and 2 it lasts 3 seconds and ends as the object
    // is removed.
    if (text) text->crossFadeAlpha(0, duration - fadeAwayAfter);
}

void HitScoreDisplay::DestroyAfter() {
    world().destroy(gameObject());
}

eng::Sequence HitScoreDisplay::DisplayingScore() {
    float t = 0;
    // The loop has no exit of its own; the scheduled removal of the object bounds it.
    for (;;) {
        co_await eng::Wait::fixedStep();
        t += eng::Time::fixedDeltaTime();
        transform().setLocalPosition(transform().localPosition() +
                                     eng::Vec3(0, moveUpFactor * 0.05f * speed, 0));
        // The first step uses the speed set in the scene; after that the value follows the curve,
        // about 0.14 at half a second and 0.02 at one second.
        speed = std::exp(-4 * t);
    }
}

void HitScoreDisplay::describe(eng::TypeInfo<HitScoreDisplay>& t) {
    t.field("duration", &HitScoreDisplay::duration)
        .field("speed", &HitScoreDisplay::speed)
        .field("scaleFactor", &HitScoreDisplay::scaleFactor)
        .field("moveUpFactor", &HitScoreDisplay::moveUpFactor)
        .field("text", &HitScoreDisplay::text)
        .field("autoStart", &HitScoreDisplay::autoStart)
        .field("fadeAwayAfter", &HitScoreDisplay::fadeAwayAfter)
        .method("DisplayScore",
                static_cast<void (HitScoreDisplay::*)()>(&HitScoreDisplay::DisplayScore))
        .method("DisplayText", &HitScoreDisplay::DisplayText);
}

}  // namespace fm
