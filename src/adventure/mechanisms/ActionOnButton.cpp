/*
 * Polls one input button on each update while focused and passes a matching press or release edge
 * to Action, which fires the event and keeps the once-only flag.
 */
#include "adventure/mechanisms/ActionOnButton.h"

#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

void ActionOnButton::update() {
    if (!isFocused) return;
    const eng::Input* input = world().subsystem<eng::Input>();
    if (!input) return;
    const bool edge =
        buttonState == BUTTON_STATE::Push ? input->buttonDown(buttonID) : input->buttonUp(buttonID);
    if (edge) Action();
}

// Focus is tested in update alone, so a direct call fires without it. The flag is recorded even
// with OnlyOnce off; switching OnlyOnce on later then blocks further firings.
void ActionOnButton::Action() {
    if (OnlyOnce && _hasTriggeredOnce) return;
    OnButtonPressEvent.invoke();
    _hasTriggeredOnce = true;
}

void ActionOnButton::describe(eng::TypeInfo<ActionOnButton>& t) {
    t.field("OnlyOnce", &ActionOnButton::OnlyOnce)
        .field("buttonID", &ActionOnButton::buttonID)
        .field("buttonState", &ActionOnButton::buttonState, {"Push", "Release"})
        .field("OnButtonPressEvent", &ActionOnButton::OnButtonPressEvent)
        .field("_hasTriggeredOnce", &ActionOnButton::_hasTriggeredOnce)
        .field("isFocused", &ActionOnButton::isFocused)
        .method("SetFocus", &ActionOnButton::SetFocus);
}

}  // namespace fm
