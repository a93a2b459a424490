/*
 * Raises or lowers the count of one inventory item through the run's GameInventoryManager, looked
 * up anew on each call. Without a manager or a matching item, both methods leave everything as it
 * was.
 */
#include "adventure/mechanisms/ItemPickup.h"

#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/reflection.h"

#include <string>

namespace fm {

void ItemPickup::Pick() {
    auto* inventory = registryManager<GameInventoryManager>(world());
    SimpleItem* item = inventory ? inventory->getItemFromID(itemId) : nullptr;
    // At the maximum, neither the save nor the notice happens.
    if (!item || item->Quantity >= item->QuantityMax) return;
    ++item->Quantity;
    inventory->SaveItem(*item);
    inventory->NotifyObserver(std::to_string(item->Id));
}

void ItemPickup::Spend() {
    if (auto* inventory = registryManager<GameInventoryManager>(world()))
        if (inventory->HasItem(itemId)) inventory->RemoveItem(itemId);
}

void ItemPickup::describe(eng::TypeInfo<ItemPickup>& t) {
    t.field("itemId", &ItemPickup::itemId)
        .method("Pick", &ItemPickup::Pick)
        .method("Spend", &ItemPickup::Spend);
}

}  // namespace fm
