/*
 * Links the chest components and their data check to the engine: the first function maps each type
 * to the name it is registered under, the second hands checkChestObjects to the data check when
 * its setup runs.
 */
#include "adventure/chests/AdventureChestsTypes.h"

#include "adventure/chests/CheckCanSpawnChest.h"
#include "adventure/chests/ChestChecks.h"
#include "adventure/chests/ChestEventGenerator.h"
#include "adventure/chests/LevelChest.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"

namespace fm {

void registerAdventureChestsTypes(eng::TypeRegistry& types) {
    types.add<ChestEventGenerator>("ChestEventGenerator");
    types.add<CheckCanSpawnChest>("CheckCanSpawnChest");
    types.add<LevelChest>("LevelChest");
}

void addAdventureChestsChecks(eng::RunSetup& app) {
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkChestObjects); });
}

}  // namespace fm
