#include "menus/MenusTypes.h"

#include "engine/scene/reflection.h"
#include "menus/CoinsDisplay.h"
#include "menus/ItemsMenuFillUp.h"
#include "menus/LevelItemController.h"
#include "menus/MultiplayerMenuController.h"
#include "menus/PlayMenuController.h"
#include "menus/StageContentController.h"

namespace fm {

void registerMenusTypes(eng::TypeRegistry& types) {
    types.add<StageContentController>("StageContentController");
    types.add<ItemsMenuFillUp>("ItemsMenuFillUp");
    types.add<LevelItemController>("LevelItemController");
    types.add<PlayMenuController>("PlayMenuController");
    types.add<MultiplayerMenuController>("MultiplayerMenuController");
    types.add<CoinsDisplay>("CoinsDisplay");
}

}  // namespace fm
