// IScreenFader: the full-screen fader as the scene loads see it.
#pragma once

namespace fm {

/// Implemented by the fader that lives on the managers object (outside core); the scenes
/// manager finds it there and times every scene change by it. Without one, loads happen at once.
class IScreenFader {
public:
    virtual ~IScreenFader() = default;
    /// Seconds a FadeIn() or FadeOut() lasts; scene loads wait this long after a fade-out.
    virtual float getFadeDuration() const = 0;
    /// Towards transparent / black over the fade duration.
    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;
    /// Towards transparent over `duration` seconds.
    virtual void FadeIn(float duration) = 0;
};

}  // namespace fm
