/*
 * Turns linear progress into eased progress, each Out curve being 1 minus its In curve at 1 - t.
 */
#include "engine/uikit/ease.h"

#include <algorithm>

namespace eng {

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    constexpr float kBack = 1.70158f;  // the usual overshoot of about 10%
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the motion doesn't jump.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42, so results can leave 0..1.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack:
            return 1 - u * u * ((kBack + 1) * u - kBack);
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}

}  // namespace eng
