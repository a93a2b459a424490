/*
 * Fades a full-screen image by cross-fading its alpha, 0 being clear and 1 black. The plain FadeIn
 * and FadeOut each run as a sequence kept in transition_, so starting one stops the sequence of
 * the other. The overloads with a duration and the delayed variants start the cross-fade directly
 * and leave transition_ alone.
 */
#include "ui/ScreenFaderInOut.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/image.h"

namespace fm {

void ScreenFaderInOut::awake() {
    if (eng::Image* image = blackScreen.get()) {
        // Both switches are needed: with its object inactive or the image itself disabled, nothing
        // would be drawn and the fade would go unseen.
        image->gameObject().setActive(true);
        image->setEnabled(true);
    }
    if (autoFadeInOnStartup) FadeIn();
}

void ScreenFaderInOut::crossFade(float alpha, float duration) {
    if (eng::Image* image = blackScreen.get()) image->crossFadeAlpha(alpha, duration);
}

eng::Sequence ScreenFaderInOut::FadeTransition(float alpha) {
    crossFade(alpha, fadeDuration);
    // The image fades without help from here; the wait makes the sequence last as long as the
    // fade.
    co_await eng::Wait::seconds(fadeDuration);
}

void ScreenFaderInOut::FadeIn() {
    stopSequence(transition_);
    transition_ = startSequence(FadeTransition(0));
}

void ScreenFaderInOut::FadeOut() {
    stopSequence(transition_);
    transition_ = startSequence(FadeTransition(1));
}

void ScreenFaderInOut::FadeIn(float duration) {
    crossFade(0, duration);
}
void ScreenFaderInOut::FadeOut(float duration) {
    crossFade(1, duration);
}

void ScreenFaderInOut::FadeInAfter(float delay) {
    invoke("FadeIn", delay, [this] { crossFade(0, fadeDuration); });
}

void ScreenFaderInOut::FadeOutAfter(float delay) {
    invoke("FadeOut", delay, [this] { crossFade(1, fadeDuration); });
}

void ScreenFaderInOut::describe(eng::TypeInfo<ScreenFaderInOut>& t) {
    // The typed pointers pick the overloads without arguments, since the bare names would be
    // ambiguous.
    void (ScreenFaderInOut::*fadeIn)() = &ScreenFaderInOut::FadeIn;
    void (ScreenFaderInOut::*fadeOut)() = &ScreenFaderInOut::FadeOut;
    t.field("fadeDuration", &ScreenFaderInOut::fadeDuration)
        .field("blackScreen", &ScreenFaderInOut::blackScreen)
        .field("autoFadeInOnStartup", &ScreenFaderInOut::autoFadeInOnStartup)
        .method("FadeIn", fadeIn)
        .method("FadeOut", fadeOut)
        .method("FadeInAfter", &ScreenFaderInOut::FadeInAfter)
        .method("FadeOutAfter", &ScreenFaderInOut::FadeOutAfter);
}

}  // namespace fm
