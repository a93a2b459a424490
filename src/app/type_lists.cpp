/*
 * Fills the two objects a run is started with: the type registry, and the run setup with its world
 * setups and data checks. The functions here mostly collect callbacks; the world or data check
 * they work on is passed in when they are called. A new component module needs its register call
 * in the first list, and a new backend its setup, with any check, in the second.
 */
#include "app/type_lists.h"

#include "adventure/AdventureTypes.h"
#include "base/read_context.h"
#include "core/CoreTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/animation/animation_types.h"
#include "engine/app/presentation.h"
#include "engine/audio/audio_setup.h"
#include "engine/input/input_log.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_types.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"
#include "engine/uikit/uikit_check.h"
#include "engine/uikit/uikit_types.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/PlayerSessionTypes.h"
#include "menus/MenusTypes.h"
#include "services/PlatformServices.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldAudioTypes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace fm {

void registerAllTypes(eng::TypeRegistry& types) {
    eng::registerPhysicsTypes(types);
    eng::registerRenderTypes(types);
    eng::registerInputTypes(types);
    eng::registerUikitTypes(types);
    eng::registerAudioTypes(types);
    eng::registerNavigationTypes(types);
    eng::registerAnimationTypes(types);
    registerCoreTypes(types);
    registerWorldAudioTypes(types);
    registerEconomyTypes(types);
    registerGameplayTypes(types);
    registerPlayerSessionTypes(types);
    registerAdventureTypes(types);
    registerUiTypes(types);
    registerMenusTypes(types);
    registerServicesTypes(types);
}

namespace {
/// The engine's blocks of settings.json, read by the readers the game uses, so the data check
/// and the game say the same of the same file ("saver" is the store's, checked by the core).
void checkSettings(eng::World&, const std::filesystem::path& file,
                   std::vector<std::string>& problems) {
    // The context gathers the problems of this one file. The readers are called for those alone,
    // so the settings they return are dropped.
    eng::ReadContext ctx(file.string());
    eng::Json root;
    // The readers run only on a file that parsed and whose root is an object; otherwise they would
    // add follow-on errors to the real one.
    if (ctx.parseFile(file, root) && ctx.isObject(root, "an object of settings blocks")) {
        eng::physicsSettingsFrom(root, ctx);
        eng::navSettingsFrom(root, ctx);
        eng::renderQualityFrom(root, ctx);
    }
    // Outside the if, so that a failed parse or a wrong root is reported too. Appending keeps what
    // other validators have already found.
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
}
}  // namespace

void addBackends(eng::RunSetup& app) {
    app.addSetup(eng::addPresentation);  // first: the UI and audio look for the renderer
    app.addCheckSetup(eng::addPresentationChecks);
    // The lambda fits a function that takes only the world to the setup signature, which also
    // passes the options.
    app.addSetup([](eng::World& w, const eng::AppOptions&) { eng::addPhysicsWorld(w); });
    app.addCheckSetup([](eng::DataCheck& c) { c.addValidator("settings.json", checkSettings); });
    app.addSetup(eng::setupUikit);
    app.addCheckSetup(eng::addUikitChecks);
    app.addSetup([](eng::World& w, const eng::AppOptions& o) { eng::setupAudio(w, o.headless); });
    app.addCheckSetup(eng::addAudioChecks);
    app.addSetup([](eng::World& w, const eng::AppOptions&) { eng::addNavigation(w); });
    app.addSetup([](eng::World& w, const eng::AppOptions&) { eng::addAnimation(w); });
    app.addCheckSetup([](eng::DataCheck& c) { c.addValidator("anim/", eng::checkAnimatorFile); });
    // This and the two gameplay and adventure calls below get the whole setup object and add their
    // own entries to it.
    addCoreServices(app);
    app.addSetup(addPlatformServices);
    addGameplayChecks(app);
    addAdventureChecks(app);
}

}  // namespace fm
