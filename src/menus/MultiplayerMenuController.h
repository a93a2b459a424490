// MultiplayerMenuController: the multiplayer panel of the main menu; a plain dialog panel.
#pragma once

#include "ui/UiDialogPanel.h"

namespace fm {

/// Its content is scene content; it opens and closes as every panel does.
class MultiplayerMenuController : public UiDialogPanel {
public:
    static void describe(eng::TypeInfo<MultiplayerMenuController>& t);
};

}  // namespace fm
