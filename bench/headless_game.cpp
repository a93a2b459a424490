/*
 * Assembles a World for runs without a window. Type registration comes first, then the World over
 * that registry, then its subsystems one after another. The caller receives ownership and loads a
 * scene itself.
 */
#include "headless_game.h"

#include "app/type_lists.h"
#include "core/CoreServices.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_setup.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/uikit/uikit_types.h"
#include "services/AdsService.h"

#include <filesystem>

namespace bench {

std::unique_ptr<eng::World> makeHeadlessGame(eng::TypeRegistry& types) {
    fm::registerAllTypes(types);
    auto world = std::make_unique<eng::World>(eng::WorldConfig{FM_BENCH_DATA_DIR, 1, &types});
    // These options reach setupUikit alone; setupAudio takes its own plain flag, so a change of
    // mode has to touch both calls.
    eng::AppOptions headless;
    headless.headless = true;
    fm::CoreServices::Config c;
    c.keys = fm::loadSaverKeys(std::filesystem::path(FM_BENCH_DATA_DIR) / "settings.json");
    world->addSubsystem(std::make_unique<fm::CoreServices>(std::move(c)));
    eng::addPhysicsWorld(*world);
    eng::setupUikit(*world, headless);
    eng::setupAudio(*world, true);
    eng::addNavigation(*world);
    eng::addAnimation(*world);
    fm::addDefaultAdsService(*world);
    return world;
}

}  // namespace bench
