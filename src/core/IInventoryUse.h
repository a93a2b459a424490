// IInventoryUse: the inventory as an item sees it, to be equipped in its slot when used.
#pragma once

namespace fm {

/// Implemented by the inventory on the managers object, which lives outside core. An item's
/// UseItem finds it beneath the registry and has it equip the item by id.
class IInventoryUse {
public:
    virtual ~IInventoryUse() = default;
    virtual void UseItem(int id) = 0;
};

}  // namespace fm
