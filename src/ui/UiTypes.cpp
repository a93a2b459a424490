/*
 * Enters the interface's component classes in the type registry handed in, each under a string
 * equal to its class name. The strings are written out by hand, so renaming a class does not
 * change the name it is registered under. The function keeps no state of its own and touches the
 * registry only during the call.
 */
#include "ui/UiTypes.h"

#include "engine/scene/reflection.h"
#include "ui/CancelButtonController.h"
#include "ui/CoinsSpawner.h"
#include "ui/CollectingCoinsEffect.h"
#include "ui/DialogBoxManager.h"
#include "ui/InfoDisplayController.h"
#include "ui/MenuController.h"
#include "ui/NotificationManager.h"
#include "ui/NotificationTester.h"
#include "ui/OnMenuClick.h"
#include "ui/ScreenFaderInOut.h"
#include "ui/SelectionBase.h"
#include "ui/LoadingProgressBar.h"
#include "ui/SetDragThreshold.h"
#include "ui/SetNotificationBar.h"
#include "ui/SwipeMenuHandler.h"
#include "ui/ToogleButtons.h"
#include "ui/UiDialogPanel.h"

namespace fm {

// Each `add` is a template call on the class itself, so a new component needs its header included
// above as well as its own line here.
void registerUiTypes(eng::TypeRegistry& types) {
    types.add<ScreenFaderInOut>("ScreenFaderInOut");
    types.add<UiDialogPanel>("UiDialogPanel");
    types.add<MenuController>("MenuController");
    types.add<CancelButtonController>("CancelButtonController");
    types.add<OnMenuClick>("OnMenuClick");
    types.add<ToogleButtons>("ToogleButtons");
    types.add<SwipeMenuHandler>("SwipeMenuHandler");
    types.add<LoadingProgressBar>("LoadingProgressBar");
    types.add<SetDragThreshold>("SetDragThreshold");
    types.add<SelectionBase>("SelectionBase");
    types.add<DialogBoxManager>("DialogBoxManager");
    types.add<InfoDisplayController>("InfoDisplayController");
    types.add<NotificationManager>("NotificationManager");
    types.add<SetNotificationBar>("SetNotificationBar");
    types.add<NotificationTester>("NotificationTester");
    types.add<CoinsSpawner>("CoinsSpawner");
    types.add<CollectingCoinsEffect>("CollectingCoinsEffect");
}

}  // namespace fm
