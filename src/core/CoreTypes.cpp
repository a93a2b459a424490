/*
 * Connects the core to the engine at startup. One function gives the type registry a name for each
 * core component class; the other hands the engine callbacks that build the services of a World
 * and check its settings. The real work sits in the lambdas, which receive the World they act on.
 * Inside the setup, CoreServices is built first, because the analytics take their folder and clock
 * from it.
 */
#include "core/CoreTypes.h"

#include "core/Analytics.h"
#include "core/CallLoadScene.h"
#include "core/CoreServices.h"
#include "core/DestroyIfNoDebugMode.h"
#include "core/DisplayRandomTips.h"
#include "core/DisplayTimer.h"
#include "core/ExitGame.h"
#include "core/GameManager.h"
#include "core/GameVersion.h"
#include "core/LangManager.h"
#include "core/LoadingSceneController.h"
#include "core/LoggerManager.h"
#include "core/ManagersRefs.h"
#include "core/ObjectsManager.h"
#include "core/OnStartEvent.h"
#include "core/PlayerManager.h"
#include "core/SaverManager.h"
#include "core/ScenesManager.h"
#include "core/SetLabelTraduction.h"
#include "core/TimerManager.h"
#include "core/UnlockAllLevels.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/startup/data_check.h"
#include "engine/startup/options.h"
#include "engine/startup/run_setup.h"
#include "platform/clock/clock.h"
#include "platform/prefs/save_dir.h"
#include "platform/prefs/sqlite_prefs.h"

namespace fm {

// The registered names are plain strings, separate from the C++ names, so renaming a class does
// not change the name it is registered under.
void registerCoreTypes(eng::TypeRegistry& types) {
    types.add<ManagersRefs>("ManagersRefs");
    types.add<SaverManager>("SaverManager");
    types.add<LangManager>("LangManager");
    types.add<GameManager>("GameManager");
    types.add<ScenesManager>("ScenesManager");
    types.add<PlayerManager>("PlayerManager");
    types.add<TimerManager>("TimerManager");
    types.add<LoggerManager>("LoggerManager");
    types.add<DisplayTimer>("DisplayTimer");
    types.add<DestroyIfNoDebugMode>("DestroyIfNoDebugMode");
    types.add<ExitGame>("ExitGame");
    types.add<GameVersion>("GameVersion");
    types.add<SetLabelTraduction>("SetLabelTraduction");
    types.add<ObjectsManager>("ObjectsManager");
    types.add<OnStartEvent>("OnStartEvent");
    types.add<CallLoadScene>("CallLoadScene");
    types.add<LoadingSceneController>("LoadingSceneController");
    types.add<DisplayRandomTips>("DisplayRandomTips");
    types.add<UnlockAllLevels>("UnlockAllLevels");
}

void addCoreServices(eng::RunSetup& app) {
    app.addSetup([](eng::World& world, const eng::AppOptions& options) {
        CoreServices::Config c;
        // Resolved first, because the preference file here and the analytics file below are both
        // placed in this folder.
        c.saveDir = platform::resolveSaveDir(options.saveDir);
        c.prefs = std::make_unique<platform::SqlitePrefs>(platform::prefsFile(c.saveDir));
        c.clock = std::make_unique<platform::SystemClock>();
        c.language = platform::systemLanguage(options.lang);
        c.keys = loadSaverKeys(world.dataDir() / "settings.json");
        // The config is moved from here, so the later steps read the folder and the clock back
        // through services.
        auto services = std::make_unique<CoreServices>(std::move(c));
        // Custom events are kept locally, one JSON line each, beside the saved progress.
        auto events = std::make_unique<platform::JsonLinesAnalytics>(
            services->saveDir() / "analytics.jsonl", services->clock());
        // This must come after the analytics are built, since the move empties services. Only
        // ownership moves, not the object, so the clock reference passed above still points to the
        // same clock.
        world.addSubsystem(std::move(services));
        world.addSubsystem(std::make_unique<Analytics>(std::move(events)));
    });
    // The "saver" entry is checked beside whatever validator settings.json has (a file takes
    // one validator only), so it is checked while the check is prepared.
    app.addCheckSetup([](eng::DataCheck& check) {
        // The outer lambda only registers this one; the settings are examined when it is called
        // with a scratch World, using the same settings.json path as the setup above.
        check.addWorldSetup([](eng::World& scratch, std::vector<std::string>& problems) {
            checkSaverSettings(scratch.dataDir() / "settings.json", problems);
        });
    });
}

}  // namespace fm
