#include "adventure/enemies/AdventureEnemiesTypes.h"

#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureEnemiesTypes(eng::TypeRegistry&) {}

void addAdventureEnemiesChecks(eng::RunSetup&) {}

}  // namespace fm
