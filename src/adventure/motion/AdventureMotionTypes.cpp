/*
 * Ties the folder's components and data check to the engine through two functions that the
 * program's setup calls. One fills the type registry and the other hands over a check to be set
 * up, so neither creates a component or inspects a scene itself.
 */
#include "adventure/motion/AdventureMotionTypes.h"

#include "adventure/motion/AnimController.h"
#include "adventure/motion/AutoSwing.h"
#include "adventure/motion/BackToInitPos.h"
#include "adventure/motion/DestroyAfter.h"
#include "adventure/motion/ExplosionForce.h"
#include "adventure/motion/HitAndDestroy.h"
#include "adventure/motion/LightVariation.h"
#include "adventure/motion/LivingIndicator.h"
#include "adventure/motion/MotionChecks.h"
#include "adventure/motion/ResetPositionAtStartup.h"
#include "adventure/motion/RotationAnimation.h"
#include "adventure/motion/SmoothAppear.h"
#include "adventure/motion/SmoothRotate.h"
#include "adventure/motion/Translation.h"
#include "adventure/motion/UpdateLightProbe.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"

namespace fm {

// The list is written by hand, so a new component type in this folder needs its own line here.
// Each name string matches its class name and is separate from it: renaming a class does not
// change the registered name.
void registerAdventureMotionTypes(eng::TypeRegistry& types) {
    types.add<AnimController>("AnimController");
    types.add<Translation>("Translation");
    types.add<RotationAnimation>("RotationAnimation");
    types.add<AutoSwing>("AutoSwing");
    types.add<HitAndDestroy>("HitAndDestroy");
    types.add<ExplosionForce>("ExplosionForce");
    types.add<DestroyAfter>("DestroyAfter");
    types.add<BackToInitPos>("BackToInitPos");
    types.add<SmoothAppear>("SmoothAppear");
    types.add<SmoothRotate>("SmoothRotate");
    types.add<LivingIndicator>("LivingIndicator");
    types.add<LightVariation>("LightVariation");
    types.add<ResetPositionAtStartup>("ResetPositionAtStartup");
    types.add<UpdateLightProbe>("UpdateLightProbe");
}

void addAdventureMotionChecks(eng::RunSetup& app) {
    // The lambda captures nothing, so it stays valid however long the app keeps it;
    // checkMotionObjects is only passed on here, not run.
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkMotionObjects); });
}

}  // namespace fm
