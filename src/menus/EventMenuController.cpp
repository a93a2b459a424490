/*
 * Switches the events button between two states: a new event makes it clickable, animated and
 * labelled, and a finished one makes it inert and starts a repeating call. The two methods undo
 * each other's work on the button, its animator and that call.
 */
#include "menus/EventMenuController.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/button.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"

namespace fm {

void EventMenuController::start() {
    // Replaces whatever buttonMoveAnimator held, as long as there is a button.
    if (eng::Button* button = openButton.get())
        buttonMoveAnimator.reset(button->getComponent<eng::MoveAnimator>());
}

void EventMenuController::NewQuestAvailable() {
    if (eng::Button* button = openButton.get()) button->setInteractable(true);
    // Cancelled by name, so this string must match the one ValidateQuest passes to
    // invokeRepeating.
    cancelInvoke("CountDown");
    if (eng::Text* t = countDown.get()) t->setText(traduction(world(), "New event !"));
    if (eng::MoveAnimator* anim = buttonMoveAnimator.get()) anim->setEnabled(true);
}

void EventMenuController::ValidateQuest() {
    if (eng::Button* button = openButton.get()) button->setInteractable(false);
    // The animator is optional; without one only the button's state changes.
    if (eng::MoveAnimator* anim = buttonMoveAnimator.get()) anim->setEnabled(false);
    invokeRepeating("CountDown", kCountDownPeriod, kCountDownPeriod, [this] { CountDown(); });
}

void EventMenuController::describe(eng::TypeInfo<EventMenuController>& t) {
    t.base<UiDialogPanel>()
        .field("text", &EventMenuController::text)
        .field("openButton", &EventMenuController::openButton)
        .field("countDown", &EventMenuController::countDown)
        .field("buttonMoveAnimator", &EventMenuController::buttonMoveAnimator)
        .method("NewQuestAvailable", &EventMenuController::NewQuestAvailable)
        .method("ValidateQuest", &EventMenuController::ValidateQuest);
}

}  // namespace fm
