/*
 * Shows a titled list of lines in a menu panel that starts hidden. ShowEntries writes both texts
 * first and then opens the panel only if it is not already visible, so a second call just replaces
 * the content. Close skips the closing animation and resets the state that the next opening
 * depends on.
 */
#include "services/GamesPanel.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "ui/CancelButtonController.h"

namespace fm {

void GamesPanel::start() {
    HidePanel();
}

void GamesPanel::ShowEntries(const std::string& title, const std::vector<std::string>& lines) {
    if (eng::Text* t = titleText.get()) t->setText(traduction(world(), title));
    std::string text;
    // A separator is added only once there is text before it, so "a" and "b" give "a", a line
    // break, "b".
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    if (lines.empty()) text = traduction(world(), "Nothing yet");
    if (eng::Text* t = entriesText.get()) t->setText(std::move(text));
    if (isVisible) return;  // new entries in the open panel; opening again would close it
    cancelController.reset(world().findObjectOfType<CancelButtonController>(true));
    OpenMenu();
}

void GamesPanel::Close() {
    // At once, and ready for the next screen straight away.
    cancelInvoke();
    HidePanel();
    animating = false;
    // Cleared only while it still names this panel, so a menu that has taken the back key since
    // then keeps it.
    CancelButtonController* cancel = cancelController.get();
    if (cancel && cancel->currentMenuDisplayed.get() == this) cancel->currentMenuDisplayed.reset();
}

bool GamesPanel::isOpen() const {
    eng::GameObject* p = panel.get();
    // An unset panel counts as closed.
    return p && p->activeSelf();
}

void GamesPanel::describe(eng::TypeInfo<GamesPanel>& t) {
    t.base<UiDialogPanel>()
        .field("titleText", &GamesPanel::titleText)
        .field("entriesText", &GamesPanel::entriesText)
        .method("Close", &GamesPanel::Close);
}

}  // namespace fm
