/*
 * Exposes a pickup's item type (Potion by default) and quantity on top of the ObjectsManager
 * fields.
 */
#include "economy/ItemManager.h"

#include "engine/scene/reflection.h"

namespace fm {

void ItemManager::describe(eng::TypeInfo<ItemManager>& t) {
    t.base<ObjectsManager>()
        .field("itemType", &ItemManager::itemType, {"Potion"})
        .field("quantity", &ItemManager::quantity);
}

}  // namespace fm
