/*
 * Flips a rectangle's horizontal layout values in place and leaves the vertical ones alone.
 */
#include "gameplay/HudHandedness.h"

#include "engine/uikit/rect_transform.h"

namespace fm {

void HudHandedness::mirror(eng::RectTransform& rect) {
    // The old minimum is saved because the next line overwrites it: anchors 0.75 to 1 become 0 to
    // 0.25.
    const float minX = rect.anchorMin.x;
    rect.anchorMin.x = 1 - rect.anchorMax.x;
    rect.anchorMax.x = 1 - minX;
    rect.pivot.x = 1 - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

}  // namespace fm
