/*
 * Adds the component types of the menus to one type registry, from the level pages to the item
 * previews. Each entry pairs a class with a string equal to its name, so renaming a class means
 * changing both halves of its line.
 */
#include "menus/MenusTypes.h"

#include "engine/scene/reflection.h"
#include "menus/AchievmentHighlightController.h"
#include "menus/AchievmentsMenuController.h"
#include "menus/CanvasSafeArea.h"
#include "menus/ChestManager.h"
#include "menus/CoinsDisplay.h"
#include "menus/ControlsMenuController.h"
#include "menus/EquipmentMenuController.h"
#include "menus/EventMenuController.h"
#include "menus/ItemController.h"
#include "menus/ItemIndexIndicator.h"
#include "menus/ItemModelPreview.h"
#include "menus/ItemsMenuFillUp.h"
#include "menus/LeaderboardButton.h"
#include "menus/LevelItemController.h"
#include "menus/MenuDailyRewardController.h"
#include "menus/MenuIntroController.h"
#include "menus/MultiplayerMenuController.h"
#include "menus/PlayMenuController.h"
#include "menus/PlayerStatsMenuController.h"
#include "menus/ProgressBarController.h"
#include "menus/SettingsMenuController.h"
#include "menus/ShowEventTimer.h"
#include "menus/StageContentController.h"

namespace fm {

// A new component needs its header included above and a line here, since nothing is discovered by
// itself.
void registerMenusTypes(eng::TypeRegistry& types) {
    types.add<StageContentController>("StageContentController");
    types.add<ItemsMenuFillUp>("ItemsMenuFillUp");
    types.add<LevelItemController>("LevelItemController");
    types.add<LeaderboardButton>("LeaderboardButton");
    types.add<PlayMenuController>("PlayMenuController");
    types.add<MultiplayerMenuController>("MultiplayerMenuController");
    types.add<CoinsDisplay>("CoinsDisplay");
    // From here to MenuIntroController, all but ControlsMenuController are also added by
    // registerMenusSettingsTypes. A type added to that list does not reach this one, because
    // neither function calls the other.
    types.add<SettingsMenuController>("SettingsMenuController");
    types.add<ControlsMenuController>("ControlsMenuController");
    types.add<PlayerStatsMenuController>("PlayerStatsMenuController");
    types.add<ProgressBarController>("ProgressBarController");
    types.add<CanvasSafeArea>("CanvasSafeArea");
    types.add<MenuIntroController>("MenuIntroController");
    // This entry and the five after it repeat the list of registerMenusRewardsTypes, in a
    // different order.
    types.add<AchievmentsMenuController>("AchievmentsMenuController");
    types.add<AchievmentHighlightController>("AchievmentHighlightController");
    types.add<ChestManager>("ChestManager");
    types.add<MenuDailyRewardController>("MenuDailyRewardController");
    types.add<ShowEventTimer>("ShowEventTimer");
    types.add<EventMenuController>("EventMenuController");
    types.add<EquipmentMenuController>("EquipmentMenuController");
    types.add<ItemController>("ItemController");
    types.add<ItemIndexIndicator>("ItemIndexIndicator");
    types.add<ItemModelPreview>("ItemModelPreview");
}

}  // namespace fm
