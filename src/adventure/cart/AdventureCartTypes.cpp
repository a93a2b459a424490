#include "adventure/cart/AdventureCartTypes.h"

#include "engine/scene/reflection.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureCartTypes(eng::TypeRegistry&) {}

void addAdventureCartChecks(eng::RunSetup&) {}

}  // namespace fm
