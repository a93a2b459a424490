/*
 * Reads the elapsed loading time once at start, then shows it on the Text of the same object and
 * logs it.
 */
#include "core/DisplayTimer.h"

#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/TimerManager.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

namespace fm {

void DisplayTimer::start() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    if (!refs) return;
    TimerManager* timer = refs->timerManager.get();
    eng::Text* label = getComponent<eng::Text>();
    // No timer, or one with its log switched off, clears the label so that no placeholder stays
    // visible.
    if (!timer || !timer->_showLog) {
        if (label) label->setText("");
        return;
    }
    std::string elapsed = timer->GetFormatedElapsedTime();
    if (label) label->setText(elapsed);
    if (GameManager* gm = refs->gameManager.get()) gm->Log(name(), "Loading time: " + elapsed);
}

}  // namespace fm
