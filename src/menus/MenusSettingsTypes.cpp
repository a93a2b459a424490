/*
 * Adds the settings, statistics, HUD and intro components to a type registry under their class
 * names.
 */
#include "menus/MenusSettingsTypes.h"

#include "engine/scene/reflection.h"
#include "menus/CanvasSafeArea.h"
#include "menus/MenuIntroController.h"
#include "menus/PlayerStatsMenuController.h"
#include "menus/ProgressBarController.h"
#include "menus/SettingsMenuController.h"

namespace fm {

// These five are also in registerMenusTypes; passing one registry to both adds them twice.
void registerMenusSettingsTypes(eng::TypeRegistry& types) {
    types.add<SettingsMenuController>("SettingsMenuController");
    types.add<PlayerStatsMenuController>("PlayerStatsMenuController");
    types.add<ProgressBarController>("ProgressBarController");
    types.add<CanvasSafeArea>("CanvasSafeArea");
    types.add<MenuIntroController>("MenuIntroController");
}

}  // namespace fm
