/*
 * Adds the reward screens' components to a type registry, each under its class name.
 */
#include "menus/MenusRewardsTypes.h"

#include "engine/scene/reflection.h"
#include "menus/AchievmentHighlightController.h"
#include "menus/AchievmentsMenuController.h"
#include "menus/ChestManager.h"
#include "menus/EventMenuController.h"
#include "menus/MenuDailyRewardController.h"
#include "menus/ShowEventTimer.h"

namespace fm {

// registerMenusTypes adds these same six names, so a registry passed to both functions is given
// each of them twice.
void registerMenusRewardsTypes(eng::TypeRegistry& types) {
    types.add<AchievmentsMenuController>("AchievmentsMenuController");
    types.add<AchievmentHighlightController>("AchievmentHighlightController");
    types.add<ChestManager>("ChestManager");
    types.add<MenuDailyRewardController>("MenuDailyRewardController");
    types.add<ShowEventTimer>("ShowEventTimer");
    types.add<EventMenuController>("EventMenuController");
}

}  // namespace fm
