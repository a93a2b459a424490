/*
 * Passes a stage page's state on to its widgets; it holds no state of its own and decides nothing
 * about what is locked. The methods are independent and can be called in any order.
 */
#include "menus/StageContentController.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

#include <string>

namespace fm {

void StageContentController::SetStarsToUnlock(int stars) {
    if (eng::Text* text = _starsToUnlock.get()) text->setText(std::to_string(stars));
}

// Leaves the coming-soon panel alone: the two overlays do not exclude each other here, so a caller
// switching from one to the other must set both.
void StageContentController::SetLockVisibility(bool visible) {
    if (eng::GameObject* panel = _lockPanel.get()) panel->setActive(visible);
}

void StageContentController::SetComingSoonVisibility(bool visible) {
    if (eng::GameObject* panel = _comingSoonPanel.get()) panel->setActive(visible);
}

void StageContentController::describe(eng::TypeInfo<StageContentController>& t) {
    // The three setters are registered by name along with the widget references, so a renamed
    // setter needs its entry here updated.
    t.field("_lockPanel", &StageContentController::_lockPanel)
        .field("_comingSoonPanel", &StageContentController::_comingSoonPanel)
        .field("_starsToUnlock", &StageContentController::_starsToUnlock)
        .method("SetStarsToUnlock", &StageContentController::SetStarsToUnlock)
        .method("SetLockVisibility", &StageContentController::SetLockVisibility)
        .method("SetComingSoonVisibility", &StageContentController::SetComingSoonVisibility);
}

}  // namespace fm
