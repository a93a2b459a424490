// CancelButtonController: a menu scene's back-key policy and its record of what has focus.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class UiDialogPanel;

/// Holds at most one displayed menu and one focused dialog box. The back key (Escape, or the
/// pad's B or Back through the "Cancel" button) closes the box, else the menu, else toggles
/// the quit confirmation; a held key acts once.
class CancelButtonController : public eng::Component {
public:
    eng::Ref<eng::GameObject> exitConfirmationPanel;
    eng::Ref<UiDialogPanel> currentDialogBoxFocused;
    eng::Ref<UiDialogPanel> currentMenuDisplayed;
    bool hasPressedEscape = false;

    /// Every frame, also while paused: reads the back key.
    void update() override;

    /// The focus rule: a menu closes the box and the previous menu (a second open of the
    /// displayed menu closes it); a box replaces the previous box. None clears both records.
    void setCurrentUIFocused(UiDialogPanel* ui);
    void CloseCurrentDialogBox();
    /// Hides the quit confirmation panel.
    void Cancel();
    /// Quits the game (the quit confirmation's confirm button).
    void Confirmation();
    /// Closes the focused dialog box, if any.
    void OnMenuClick();

    static void describe(eng::TypeInfo<CancelButtonController>& t);

private:
    bool backKeyHeld() const;
    void onBackKey();
    bool exitPanelShown() const;
    void log(const std::string& text) const;
};

}  // namespace fm
