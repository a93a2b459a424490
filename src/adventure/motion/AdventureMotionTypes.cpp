#include "adventure/motion/AdventureMotionTypes.h"

#include "adventure/motion/AnimController.h"
#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureMotionTypes(eng::TypeRegistry& types) {
    types.add<AnimController>("AnimController");
}

void addAdventureMotionChecks(eng::RunSetup&) {}

}  // namespace fm
