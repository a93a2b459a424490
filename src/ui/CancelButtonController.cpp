/*
 * Decides what the back key closes and which panel holds the focus. Each frame update turns the
 * held key into a single press and passes it to onBackKey, which works from the front layer to the
 * rear: box, menu, quit confirmation. Panels report themselves through setCurrentUIFocused, which
 * closes whatever the newcomer displaces and updates the two records that onBackKey reads.
 */
#include "ui/CancelButtonController.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "ui/UiDialogPanel.h"

namespace fm {

namespace {
const char* const kBackButton = "Cancel";  // data/input.json: Escape and the pad's B and Back
}

// Escape and the button count as one key: pressing the second while the first is still down is no
// new press.
bool CancelButtonController::backKeyHeld() const {
    const eng::Input* input = world().subsystem<eng::Input>();
    return input && (input->key(eng::Key::Escape) || input->button(kBackButton));
}

void CancelButtonController::update() {
    const bool held = backKeyHeld();
    // Acts only on the change from up to down. Held for three frames, the key acts in the first; a
    // frame with it up arms it again.
    if (held && !hasPressedEscape) onBackKey();
    hasPressedEscape = held;
}

void CancelButtonController::onBackKey() {
    // One layer per press: with a box over a menu, the first press closes the box, the second the
    // menu, and the third shows the quit confirmation.
    if (currentDialogBoxFocused) {
        CloseCurrentDialogBox();
    } else if (UiDialogPanel* menu = currentMenuDisplayed.get()) {
        menu->CloseMenu();
        currentMenuDisplayed.reset();
    } else if (eng::GameObject* exitPanel = exitConfirmationPanel.get()) {
        exitPanel->setActive(!exitPanel->activeSelf());
    }
}

bool CancelButtonController::exitPanelShown() const {
    eng::GameObject* exitPanel = exitConfirmationPanel.get();
    return exitPanel && exitPanel->activeSelf();
}

void CancelButtonController::setCurrentUIFocused(UiDialogPanel* ui) {
    // This only forgets the panels; neither is closed.
    if (!ui) {
        currentMenuDisplayed.reset();
        currentDialogBoxFocused.reset();
        return;
    }
    // The quit confirmation gives way to any panel that takes the focus.
    if (exitPanelShown()) Cancel();
    if (ui->getUIType() == UiDialogPanel::UI_TYPE::BASIC_MENU) {
        if (currentDialogBoxFocused) CloseCurrentDialogBox();
        UiDialogPanel* displayed = currentMenuDisplayed.get();
        if (displayed) {
            log("Close " + displayed->gameObject().name());
            displayed->CloseMenu();
        }
        // Opening the displayed menu again closes it: menu buttons act as toggles.
        currentMenuDisplayed.reset(displayed == ui ? nullptr : ui);
        return;
    }
    // A box leaves currentMenuDisplayed alone, so the menu beneath is still there for the next
    // back press. A box that already has the focus is not closed when it reports again.
    UiDialogPanel* focused = currentDialogBoxFocused.get();
    if (focused && focused != ui) {
        log("Close dialogBox " + focused->gameObject().name());
        focused->CloseMenu();
    }
    currentDialogBoxFocused.reset(ui);
    log("currentUIFocused " + ui->gameObject().name());
}

void CancelButtonController::CloseCurrentDialogBox() {
    UiDialogPanel* box = currentDialogBoxFocused.get();
    if (!box) return;
    log("Close dialogBox " + box->gameObject().name());
    box->CloseMenu();
    currentDialogBoxFocused.reset();
}

void CancelButtonController::Cancel() {
    if (eng::GameObject* exitPanel = exitConfirmationPanel.get()) exitPanel->setActive(false);
}

void CancelButtonController::Confirmation() {
    if (GameManager* gm = gameManagerOf(world()))
        gm->Quit();
    else
        world().quit();
}

void CancelButtonController::OnMenuClick() {
    if (currentDialogBoxFocused) CloseCurrentDialogBox();
}

void CancelButtonController::log(const std::string& text) const {
    if (GameManager* gm = gameManagerOf(world())) gm->Log(name(), text);
}

void CancelButtonController::describe(eng::TypeInfo<CancelButtonController>& t) {
    t.field("exitConfirmationPanel", &CancelButtonController::exitConfirmationPanel)
        .field("currentDialogBoxFocused", &CancelButtonController::currentDialogBoxFocused)
        .field("currentMenuDisplayed", &CancelButtonController::currentMenuDisplayed)
        .method("Cancel", &CancelButtonController::Cancel)
        .method("Confirmation", &CancelButtonController::Confirmation)
        .method("OnMenuClick", &CancelButtonController::OnMenuClick);
}

}  // namespace fm
