/*
 * Adds the economy's component types to the engine's type registry, each under a string equal to
 * its class name. A new economy component needs its include and its own add call here. The strings
 * are separate literals, so renaming a class does not change the name it is registered under.
 */
#include "economy/EconomyTypes.h"

#include "economy/AchievmentManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinsAdder.h"
#include "economy/CollectableFind.h"
#include "economy/CollectionableObjectsManager.h"
#include "economy/DailyConnection.h"
#include "economy/GameInventoryManager.h"
#include "economy/IncrementAchievment.h"
#include "economy/ItemManager.h"
#include "economy/QuestAndEventsManager.h"
#include "engine/scene/reflection.h"

namespace fm {

void registerEconomyTypes(eng::TypeRegistry& types) {
    types.add<GameInventoryManager>("GameInventoryManager");
    types.add<CoinManager>("CoinManager");
    types.add<ItemManager>("ItemManager");
    types.add<CoinsAdder>("CoinsAdder");
    types.add<AchievmentManager>("AchievmentManager");
    types.add<IncrementAchievment>("IncrementAchievment");
    types.add<QuestAndEventsManager>("QuestAndEventsManager");
    types.add<CollectionableObjectsManager>("CollectionableObjectsManager");
    types.add<CollectableFind>("CollectableFind");
    types.add<DailyConnection>("DailyConnection");
}

}  // namespace fm
