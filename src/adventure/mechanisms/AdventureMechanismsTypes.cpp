/*
 * Connects the folder to the engine through two functions: one gives the registry a string name
 * for each component type, the other hands the folder's object check to the run setup.
 */
#include "adventure/mechanisms/AdventureMechanismsTypes.h"

#include "adventure/mechanisms/ActionOnButton.h"
#include "adventure/mechanisms/ActivateOnStart.h"
#include "adventure/mechanisms/ConditionnalEvent.h"
#include "adventure/mechanisms/DesactiveOnStart.h"
#include "adventure/mechanisms/EventTrigger.h"
#include "adventure/mechanisms/ExecuteOnce.h"
#include "adventure/mechanisms/ItemPickup.h"
#include "adventure/mechanisms/KeyDisplay.h"
#include "adventure/mechanisms/LeverController.h"
#include "adventure/mechanisms/MechanismsChecks.h"
#include "adventure/mechanisms/RopeManager.h"
#include "adventure/mechanisms/TimeObjectActivator.h"
#include "adventure/mechanisms/TimedEventExecutor.h"
#include "adventure/mechanisms/TrapController.h"
#include "engine/scene/reflection.h"
#include "engine/startup/data_check.h"
#include "engine/startup/run_setup.h"

namespace fm {

// Each string repeats its class name letter for letter, unusual spellings included. The string is
// separate from the class, so renaming a class in code leaves its registered name as it was.
void registerAdventureMechanismsTypes(eng::TypeRegistry& types) {
    types.add<LeverController>("LeverController");
    types.add<TrapController>("TrapController");
    types.add<EventTrigger>("EventTrigger");
    types.add<ActionOnButton>("ActionOnButton");
    types.add<ConditionnalEvent>("ConditionnalEvent");
    types.add<ExecuteOnce>("ExecuteOnce");
    types.add<TimeObjectActivator>("TimeObjectActivator");
    types.add<TimedEventExecutor>("TimedEventExecutor");
    types.add<ActivateOnStart>("ActivateOnStart");
    types.add<DesactiveOnStart>("DesactiveOnStart");
    types.add<RopeManager>("RopeManager");
    types.add<KeyDisplay>("KeyDisplay");
    types.add<ItemPickup>("ItemPickup");
}

void addAdventureMechanismsChecks(eng::RunSetup& app) {
    // The check is added in two stages: the setup keeps this lambda, which adds the object check
    // once it is given a DataCheck. It captures nothing, so it depends on no local's lifetime.
    app.addCheckSetup([](eng::DataCheck& check) { check.addObjectCheck(checkMechanismsObjects); });
}

}  // namespace fm
