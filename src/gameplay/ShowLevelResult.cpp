/*
 * Passes the component's field values to the linked result dialog once, a short delay after the
 * start. The fields keep their defaults unless the scene sets them through the names registered in
 * describe().
 */
#include "gameplay/ShowLevelResult.h"

#include "engine/scene/reflection.h"
#include "gameplay/FL_LevelResultController.h"

#include <string>

namespace fm {

void ShowLevelResult::start() {
    invoke("show", kShowDelay, [this] { show(); });
}

void ShowLevelResult::show() {
    // The link is read when the delay has passed, not at the start; without a dialog nothing is
    // shown.
    FL_LevelResultController* display = m_levelResultDisplay.get();
    if (!display) return;
    // The counts go over as finished text: the default points read "1 / 1".
    display->ShowLevelResults("level 1", score, m_coinsGained,
                              std::to_string(m_points) + " / " + std::to_string(m_targetsCount),
                              std::to_string(arrowsShot) + " / " + std::to_string(arrowsShot),
                              m_xpGained);
}

void ShowLevelResult::describe(eng::TypeInfo<ShowLevelResult>& t) {
    t.field("m_levelResultDisplay", &ShowLevelResult::m_levelResultDisplay)
        .field("score", &ShowLevelResult::score)
        .field("m_coinsGained", &ShowLevelResult::m_coinsGained)
        .field("m_points", &ShowLevelResult::m_points)
        .field("m_targetsCount", &ShowLevelResult::m_targetsCount)
        .field("arrowsShot", &ShowLevelResult::arrowsShot)
        .field("m_xpGained", &ShowLevelResult::m_xpGained);
}

}  // namespace fm
