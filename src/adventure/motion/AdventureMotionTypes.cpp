#include "adventure/motion/AdventureMotionTypes.h"

#include "adventure/motion/AnimController.h"
#include "adventure/motion/AutoSwing.h"
#include "adventure/motion/DestroyAfter.h"
#include "adventure/motion/ExplosionForce.h"
#include "adventure/motion/HitAndDestroy.h"
#include "adventure/motion/RotationAnimation.h"
#include "adventure/motion/Translation.h"
#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureMotionTypes(eng::TypeRegistry& types) {
    types.add<AnimController>("AnimController");
    types.add<Translation>("Translation");
    types.add<RotationAnimation>("RotationAnimation");
    types.add<AutoSwing>("AutoSwing");
    types.add<HitAndDestroy>("HitAndDestroy");
    types.add<ExplosionForce>("ExplosionForce");
    types.add<DestroyAfter>("DestroyAfter");
}

void addAdventureMotionChecks(eng::RunSetup&) {}

}  // namespace fm
