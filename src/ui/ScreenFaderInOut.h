// ScreenFaderInOut: the full-screen black fader used around scene changes and level ends.
#pragma once

#include "core/IScreenFader.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Image;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Fades run in scaled time, so a paused game holds them where they are.
class ScreenFaderInOut : public eng::Component, public IScreenFader {
public:
    float fadeDuration = 1.5f;
    eng::Ref<eng::Image> blackScreen;
    bool autoFadeInOnStartup = true;

    /// Shows the black screen, then fades it away when autoFadeInOnStartup is set.
    void awake() override;

    /// Towards transparent / black over fadeDuration, as a sequence that lasts the fade.
    void FadeIn() override;
    void FadeOut() override;
    float getFadeDuration() const override { return fadeDuration; }
    /// The same cross-fade over `duration`, without the sequence.
    void FadeIn(float duration) override;
    void FadeOut(float duration);
    /// A cross-fade over fadeDuration, `delay` seconds from now.
    void FadeInAfter(float delay);
    void FadeOutAfter(float delay);

    static void describe(eng::TypeInfo<ScreenFaderInOut>& t);

private:
    eng::Sequence FadeTransition(float alpha);
    void crossFade(float alpha, float duration);
    eng::SequenceHandle transition_;
};

}  // namespace fm
