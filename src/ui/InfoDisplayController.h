// InfoDisplayController: a message box (OK, or yes/no) that shows a text and reports the answer.
#pragma once

#include "ui/UiDialogPanel.h"

#include <string>

namespace eng {
class Text;
}

namespace fm {

class IInputAnswer;

/// The answer goes to `Callback`, which stays set after an answer; a box closed by the back
/// key answers nothing.
class InfoDisplayController : public UiDialogPanel {
public:
    eng::Ref<eng::Text> text;
    eng::Ref<IInputAnswer> Callback;

    /// A box over a menu, set at creation so that a box shown from another component's start
    /// is already one.
    void awake() override;

    /// Opens the box and shows `message` (also when the open was ignored while animating).
    void DisplayMessage(const std::string& message);
    /// The OK or Yes button: answers true, then closes.
    void Validate();
    /// The No button: answers false, then closes.
    void Cancel();
    void setCallback(IInputAnswer* newCallback);

    static void describe(eng::TypeInfo<InfoDisplayController>& t);

private:
    void answer(bool yes);
};

}  // namespace fm
