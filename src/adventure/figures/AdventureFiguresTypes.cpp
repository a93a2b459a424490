/*
 * Hands the folder's component types to the type registry and its object check to the run setup,
 * each through an explicit list.
 */
#include "adventure/figures/AdventureFiguresTypes.h"

#include "adventure/figures/DummyHitCounter.h"
#include "adventure/figures/FiguresChecks.h"
#include "adventure/figures/RandomAppear.h"
#include "adventure/figures/ReplaceModel.h"
#include "adventure/figures/Training3TargetsController.h"
#include "adventure/figures/TrainingDummyController.h"
#include "adventure/figures/WayPoints.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"

namespace fm {

// Each type is registered under a string equal to its class name; a component added to this folder
// needs its own line here.
void registerAdventureFiguresTypes(eng::TypeRegistry& types) {
    types.add<WayPoints>("WayPoints");
    types.add<ReplaceModel>("ReplaceModel");
    types.add<Training3TargetsController>("Training3TargetsController");
    types.add<RandomAppear>("RandomAppear");
    types.add<TrainingDummyController>("TrainingDummyController");
    types.add<DummyHitCounter>("DummyHitCounter");
}

void addAdventureFiguresChecks(eng::RunSetup& app) {
    // The object check is added inside a callback because the DataCheck it belongs to is supplied
    // only when that callback runs.
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkFiguresObjects); });
}

}  // namespace fm
