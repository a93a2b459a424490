/*
 * Shows a text in a panel and passes the pressed button to the asker. Validate and Cancel both end
 * in answer, which reports first and closes afterwards.
 */
#include "ui/InfoDisplayController.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"
#include "ui/IInputAnswer.h"

namespace fm {

void InfoDisplayController::awake() {
    UiDialogPanel::awake();
    // setCurrentUIFocused reads this type: as a dialog box, the panel leaves the displayed menu
    // open instead of replacing it.
    UIType = UI_TYPE::DIALOG_BOX;
}

void InfoDisplayController::DisplayMessage(const std::string& message) {
    OpenMenu();
    if (eng::Text* label = text.get()) label->setText(message);
}

void InfoDisplayController::answer(bool yes) {
    // With no asker set, as for a plain OK message, the button just closes the box.
    if (IInputAnswer* asker = Callback.get()) asker->YesNoAnswer(yes);
    CloseMenu();
}

void InfoDisplayController::Validate() {
    answer(true);
}

void InfoDisplayController::Cancel() {
    answer(false);
}

void InfoDisplayController::setCallback(IInputAnswer* newCallback) {
    Callback.reset(newCallback);
}

void InfoDisplayController::describe(eng::TypeInfo<InfoDisplayController>& t) {
    t.base<UiDialogPanel>()
        .field("text", &InfoDisplayController::text)
        .field("Callback", &InfoDisplayController::Callback)
        .method("DisplayMessage", &InfoDisplayController::DisplayMessage)
        .method("Validate", &InfoDisplayController::Validate)
        .method("Cancel", &InfoDisplayController::Cancel);
}

}  // namespace fm
