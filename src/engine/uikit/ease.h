// Easing curves for UI motion: t in [0, 1] to progress (0 at the start, 1 at the end).
#pragma once

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack
};
inline constexpr const char* kEaseNames[] = {"Linear",     "InQuad",  "OutQuad",
                                             "InOutQuad",  "InCubic", "OutCubic",
                                             "InOutCubic", "InBack",  "OutBack"};

float ease(Ease curve, float t);

}  // namespace eng
