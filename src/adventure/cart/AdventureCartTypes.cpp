/*
 * Registers the cart component under its name and adds the rail track check to a run.
 */
#include "adventure/cart/AdventureCartTypes.h"

#include "adventure/cart/MineCartManager.h"
#include "adventure/cart/RailTrackChecks.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureCartTypes(eng::TypeRegistry& types) {
    types.add<MineCartManager>("MineCartManager");
}

void addAdventureCartChecks(eng::RunSetup& app) {
    // No check runs here; the lambda adds checkRailTrack once it is called with a DataCheck.
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkRailTrack); });
}

}  // namespace fm
