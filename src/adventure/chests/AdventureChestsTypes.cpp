#include "adventure/chests/AdventureChestsTypes.h"

#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureChestsTypes(eng::TypeRegistry&) {}

void addAdventureChestsChecks(eng::RunSetup&) {}

}  // namespace fm
