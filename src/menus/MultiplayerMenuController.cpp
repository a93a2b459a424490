/*
 * Describes the multiplayer panel through its UiDialogPanel base, with no fields added.
 */
#include "menus/MultiplayerMenuController.h"

#include "engine/scene/reflection.h"

namespace fm {

void MultiplayerMenuController::describe(eng::TypeInfo<MultiplayerMenuController>& t) {
    t.base<UiDialogPanel>();
}

}  // namespace fm
