#include "adventure/mechanisms/AdventureMechanismsTypes.h"

#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureMechanismsTypes(eng::TypeRegistry&) {}

void addAdventureMechanismsChecks(eng::RunSetup&) {}

}  // namespace fm
