/*
 * Gives the engine the gameplay component types under their names and hooks the gameplay content
 * checks into the data check. Both functions only fill in objects that the caller passes, and the
 * file keeps no state of its own. The lists are explicit, so a component or check added to the
 * folder does not appear here by itself.
 */
#include "gameplay/GameplayTypes.h"

#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"
#include "gameplay/AlmostHit.h"
#include "gameplay/ArrowCamera.h"
#include "gameplay/ArrowHit.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/BotTarget.h"
#include "gameplay/BowManager.h"
#include "gameplay/CameraRecoil.h"
#include "gameplay/GameplayChecks.h"
#include "gameplay/HashID.h"
#include "gameplay/HitManager.h"
#include "gameplay/HitScoreDisplay.h"
#include "gameplay/LevelParameters.h"
#include "gameplay/OnHitEvent.h"
#include "gameplay/PaletteSwap.h"
#include "gameplay/ReplayShotButton.h"
#include "gameplay/SimpleTarget.h"
#include "gameplay/TimedRemoval.h"
#include "gameplay/WeaponManager.h"
#include "gameplay/Wind.h"
#include "gameplay/WindIndicator.h"
#include "gameplay/WindStreamer.h"

namespace fm {

// Each name is a literal kept apart from the class, so renaming a class leaves its registered name
// as it was, and the two must be kept in step by hand.
void registerGameplayTypes(eng::TypeRegistry& types) {
    types.add<WeaponManager>("WeaponManager");
    types.add<BowManager>("BowManager");
    types.add<ArrowManager>("ArrowManager");
    types.add<SimpleTarget>("SimpleTarget");
    types.add<ArrowHit>("ArrowHit");
    types.add<AlmostHit>("AlmostHit");
    types.add<OnHitEvent>("OnHitEvent");
    types.add<HitManager>("HitManager");
    types.add<HitScoreDisplay>("HitScoreDisplay");
    types.add<PaletteSwap>("PaletteSwap");
    types.add<HashID>("HashID");
    types.add<LevelParameters>("LevelParameters");
    types.add<TimedRemoval>("TimedRemoval");
    types.add<CameraRecoil>("CameraRecoil");
    types.add<BotTarget>("BotTarget");
    types.add<Wind>("Wind");
    types.add<ArrowCamera>("ArrowCamera");
    types.add<ReplayShotButton>("ReplayShotButton");
    types.add<WindIndicator>("WindIndicator");
    types.add<WindStreamer>("WindStreamer");
}

void addGameplayChecks(eng::RunSetup& app) {
    // The lambda only adds the check to the DataCheck it is handed; no object is examined at this
    // point.
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkGameplayObjects); });
}

}  // namespace fm
