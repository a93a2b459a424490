#include "adventure/figures/AdventureFiguresTypes.h"

#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureFiguresTypes(eng::TypeRegistry&) {}

void addAdventureFiguresChecks(eng::RunSetup&) {}

}  // namespace fm
