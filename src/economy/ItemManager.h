// ItemManager: tags a scene object as an item pickup.
#pragma once

#include "core/ObjectsManager.h"

namespace fm {

class ItemManager : public ObjectsManager {
public:
    ObjectItemList itemType = ObjectItemList::Potion;
    int quantity = 0;

    void start() override { objectType = ObjectTypeList::Item; }
    static void describe(eng::TypeInfo<ItemManager>& t);
};

}  // namespace fm
