/*
 * Forwards a row's clicks to its menu as an index. The click listener is added in start, but the
 * menu and Index are read at the moment of the click, so both may be set or changed after start,
 * and a row without a menu ignores its clicks.
 */
#include "ui/OnMenuClick.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/button.h"
#include "ui/IMenuCallback.h"

namespace fm {

void OnMenuClick::start() {
    if (eng::Button* button = getComponent<eng::Button>())
        button->onClick.addListener(*this, [this] { OnClick(); });
}

void OnMenuClick::SetMenuController(IMenuCallback* controller) {
    menuController.reset(controller);
}

void OnMenuClick::OnClick() {
    if (IMenuCallback* menu = menuController.get()) menu->CallBack(Index);
}

void OnMenuClick::OnUseObject() {
    if (IMenuCallback* menu = menuController.get()) menu->UseObject(Index);
}

void OnMenuClick::describe(eng::TypeInfo<OnMenuClick>& t) {
    t.field("Index", &OnMenuClick::Index)
        .field("menuController", &OnMenuClick::menuController)
        .method("SetId", &OnMenuClick::SetId)
        .method("OnClick", &OnMenuClick::OnClick)
        .method("OnUseObject", &OnMenuClick::OnUseObject);
}

}  // namespace fm
