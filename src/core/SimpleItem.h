// SimpleItem: one shop or equipment item, with its saved part and starting state.
#pragma once

#include "core/AbstractObject.h"

#include <string>
#include <vector>

namespace fm {

class GameManager;

/// A named numeric property of an item ("Damage", "luckIncrement"...).
struct SimpleItemCaracteristic {
    std::string name;
    int value = 0;
    int valueMax = 0;
    bool showValue = true;

    static void describe(eng::TypeInfo<SimpleItemCaracteristic>& t);
};

struct SimpleItem : AbstractObject {
    enum class ITEM_TYPE {
        WEAPON = 0,
        ARMOR = 1,
        MAGIC = 2,
        BOOTS = 3,
        GEMS = 4,
        ITEM = 5,
        AMO = 6
    };

    /// What is saved of an item, under "itemWithId" + Id.
    struct SavedSimpleItem {
        int level = 0;
        int Quantity = 0;
        bool isEquiped = false;

        template <class Self, class V>
        static void members(Self& s, V& v) {
            v("level", s.level);
            v("Quantity", s.Quantity);
            v("isEquiped", s.isEquiped);
        }
    };

    ITEM_TYPE type = ITEM_TYPE::WEAPON;
    int level = 0;
    int Price = 0;
    int Quantity = 0;
    int QuantityMax = 1;
    int StarsMinToUnlock = 0;
    int Id = 0;
    bool isEquiped = false;
    std::vector<SimpleItemCaracteristic> Caracteristics;
    /// Catalogue only, never saved: the template whose model pictures the item in the shop
    /// (empty for none).
    std::string ModelTemplate;
    SavedSimpleItem savedItem;
    /// Record text of the starting state of an item owned from the start, for resets.
    std::string defaultValues;

    std::string defaultSerializedId() const;
    std::string serializedItem();
    /// False (logged, nothing changed) when the text is unreadable.
    bool LoadFromSaved(const std::string& serializedItem);

    /// Captures the starting state when the item starts owned.
    void SetDefaultValues();
    /// Back to the starting state; `level` stays when there is none.
    void ResetValues();
    /// For every type but ITEM: sets the flag, then has the inventory registered beneath the
    /// registry (an IInventoryUse) equip it in its slot.
    void UseItem(eng::World& world) override;
    void EquipItem() { isEquiped = true; }
    bool hasObject() const { return Quantity > 0; }

    /// The value of the first characteristic of that name; 0 with a warning through `log`
    /// (when given) if there is none.
    int getCaracteristicValue(const std::string& name, const GameManager* log = nullptr) const;
    int getCaracteristicMaxValue(const std::string& name, const GameManager* log = nullptr) const;

    static void describe(eng::TypeInfo<SimpleItem>& t);
};

}  // namespace fm
