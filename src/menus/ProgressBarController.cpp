/*
 * Turns a value and its maximum into the width of a fill inside a frame. setXp is the entry point:
 * it writes the number, measures the frame through frameWidth, scales that by fillFraction and
 * then places the fill in one of two ways, chosen by m_isInLayout.
 */
#include "menus/ProgressBarController.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"

#include <algorithm>
#include <string>

namespace fm {

void ProgressBarController::start() {
    m_progressBarMaxWidth = frameWidth();
}

float ProgressBarController::frameWidth() const {
    const eng::RectTransform* frame = m_progressBarParent.get();
    // Without a frame, the last stored width stands in, so the bar can still be drawn from the
    // m_progressBarMaxWidth field.
    return frame ? frame->rect().width() : m_progressBarMaxWidth;
}

float ProgressBarController::fillFraction(int value, int maximum) {
    // Dividing by a zero maximum would stretch the fill without bound (or give NaN for 0/0).
    if (maximum <= 0) return value > 0 ? 1.0f : 0.0f;
    // Both casts matter, as integer division would give 0 for any value below the maximum. 30 of
    // 120 gives 0.25, 150 of 120 is cut to 1 and -5 of 120 is raised to 0.
    return std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f);
}

void ProgressBarController::setXp(int xp_p, int xpToLevelUp_p) {
    m_xp = xp_p;
    if (eng::Text* display = m_XpDisplay.get()) display->setText(std::to_string(xp_p));
    // The frame may have been resized by its layout since the last call.
    m_progressBarMaxWidth = frameWidth();
    const float w = m_progressBarMaxWidth * fillFraction(xp_p, xpToLevelUp_p);
    eng::RectTransform* fill = m_progressBarXP.get();
    if (!fill) return;
    if (m_isInLayout) {
        // Size and centre must change together to keep the left end still: a width of 80 with its
        // centre at 40 covers 0 to 80.
        fill->sizeDelta = {w, 0};
        fill->anchoredPosition = {w * 0.5f, 0};
    } else {
        // Only the right edge moves; the top offset is passed back unchanged.
        fill->setOffsetMax({w, fill->offsetMax().y});
    }
}

void ProgressBarController::describe(eng::TypeInfo<ProgressBarController>& t) {
    t.field("m_XpDisplay", &ProgressBarController::m_XpDisplay)
        .field("m_progressBarXP", &ProgressBarController::m_progressBarXP)
        .field("m_progressBarParent", &ProgressBarController::m_progressBarParent)
        .field("m_isInLayout", &ProgressBarController::m_isInLayout)
        .field("m_progressBarMaxWidth", &ProgressBarController::m_progressBarMaxWidth)
        .field("m_xp", &ProgressBarController::m_xp);
}

}  // namespace fm
