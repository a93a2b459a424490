// ItemPickup: hands the player an inventory item found in a level (the magic key) and takes it
// back when it is spent.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Goes through the run's inventory, so a level's own copy of the managers is never used.
class ItemPickup : public eng::Component {
public:
    int itemId = 5;

    /// One more of the item, up to its maximum; saved and told to the item's observers.
    void Pick();
    /// One less of the item, when there is one.
    void Spend();

    static void describe(eng::TypeInfo<ItemPickup>& t);
};

}  // namespace fm
