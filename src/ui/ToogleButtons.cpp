/*
 * Draws a row of buttons with one of them marked as selected. At start every button gets its look
 * once; after that SelectButton redraws just the previous and the new one, using selectedId as the
 * record of which button to restore.
 */
#include "ui/ToogleButtons.h"

#include "base/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"

namespace fm {

void ToogleButtons::start() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        look(i, false);
    // Comes after the loop, which has just drawn this button as normal too.
    look(selectedId, true);
}

void ToogleButtons::SelectButton(int id) {
    if (id < 0 || id >= static_cast<int>(buttons.size())) {
        eng::log::warn("[{}]SelectButton: no button {} among {}", name(), id, buttons.size());
        return;
    }
    // Restoring the old button first matters when `id` is already selected: the second call then
    // leaves it selected, while the reverse order would leave it normal.
    look(selectedId, false);
    look(id, true);
    selectedId = id;
}

void ToogleButtons::look(int id, bool selected) {
    // SelectButton checks its own `id`, but selectedId is a plain field that may be out of range;
    // then no button is drawn as selected.
    if (id < 0 || id >= static_cast<int>(buttons.size())) return;
    eng::Button* button = buttons[static_cast<std::size_t>(id)].get();
    if (!button) return;
    if (auto* image = button->getComponent<eng::Image>())
        image->sprite = selected ? selectedButton : normalButton;
    button->transform().setLocalScale(selected ? eng::Vec3(1, 1, 1) : unselectedSize);
}

void ToogleButtons::describe(eng::TypeInfo<ToogleButtons>& t) {
    t.field("buttons", &ToogleButtons::buttons)
        .field("normalButton", &ToogleButtons::normalButton)
        .field("selectedButton", &ToogleButtons::selectedButton)
        .field("selectedId", &ToogleButtons::selectedId)
        .field("unselectedSize", &ToogleButtons::unselectedSize)
        .method("SelectButton", &ToogleButtons::SelectButton);
}

}  // namespace fm
