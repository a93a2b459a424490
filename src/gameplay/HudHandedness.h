// HudHandedness: the left-handed HUD layout: the shot button and the aim zone mirrored to the
// other side of the screen.
#pragma once

namespace eng {
class RectTransform;
}

namespace fm {

class HudHandedness {
public:
    /// Mirrors the rectangle's anchors, pivot and position across the parent's vertical centre
    /// line; doing it twice gives the original layout back.
    static void mirror(eng::RectTransform& rect);
};

}  // namespace fm
