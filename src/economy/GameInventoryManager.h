// GameInventoryManager: the shop catalogue, what the player owns, the equipment slots and the
// buying rules.
#pragma once

#include "core/AbstractObservable.h"
#include "core/IGameReset.h"
#include "core/IInventoryUse.h"
#include "core/SimpleItem.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"

#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Observers register under an item's Id in decimal and hear when that item is bought,
/// equipped, unequipped, removed or reset. Every change is saved at once, item by item.
class GameInventoryManager : public AbstractObservable, public IGameReset, public IInventoryUse {
public:
    using ITEM_TYPE = SimpleItem::ITEM_TYPE;
    enum class BUYING_INFORMATION {
        CAN_BUY = 0,
        NOT_ENOUGHT_COINS = 1,
        QUANTITY_MAX_REACHED = 2,
        NOT_FOUND = 3
    };

    eng::AssetRef<eng::AudioClip> buySound;
    bool automaticUseNewItemBought = false;
    /// The catalogue, in menu order.
    std::vector<SimpleItem> items;
    int WeaponUsedId = -1;
    int MagicUsedId = -1;
    int BootsUsedId = -1;
    int ArmorUsedId = -1;
    int GemUsedId = -1;
    int AmoUsedId = -1;

    /// Loads the items, rebuilds the slots from the equipped flags, reads the saved slots.
    void awake() override;

    SimpleItem* getItemFromID(int id);
    /// The item with that id when it has that type.
    SimpleItem* FindObjectOfType(int id, ITEM_TYPE type);
    SimpleItem* getWeaponUsed() { return slotItem(ITEM_TYPE::WEAPON); }
    SimpleItem* getMagicUsed() { return slotItem(ITEM_TYPE::MAGIC); }
    SimpleItem* getBootsUsed() { return slotItem(ITEM_TYPE::BOOTS); }
    SimpleItem* getArmorUsed() { return slotItem(ITEM_TYPE::ARMOR); }
    SimpleItem* getGemUsed() { return slotItem(ITEM_TYPE::GEMS); }
    SimpleItem* getAmoUsed() { return slotItem(ITEM_TYPE::AMO); }
    bool HasItem(int itemId);

    /// NOT_FOUND, then QUANTITY_MAX_REACHED, then NOT_ENOUGHT_COINS, else CAN_BUY.
    BUYING_INFORMATION CanBuyItem(int itemId, int quantity);
    /// Pays and adds without checking; callers ask CanBuyItem first.
    void BuyItem(SimpleItem& item, int quantity);
    /// Equips the item: an ITEM alongside others, any other type in place of its slot's item.
    void UseItem(int itemId) override;
    /// What using a catalogue item does: its own UseItem, which equips it here (ITEM: nothing).
    void useItem(SimpleItem& item) { item.UseItem(world()); }
    void RemoveItem(int itemId);
    /// Every item back to its starting state, each notified; the slots keep their ids.
    void ResetAll();

    void SaveItem(SimpleItem& item);
    void LoadItem(SimpleItem& item);
    /// Reads back the weapon and arrow slots (the only slots saved for the next run).
    void LoadObjectUsed();

    /// The slot field of a slotted type, or nullptr for ITEM.
    int* slotOf(ITEM_TYPE type);
    static const char* slotKey(ITEM_TYPE type);

    /// Part of the game reset: ResetAll, then the starting equipment back in its slots.
    void onGameReset() override;

    static void describe(eng::TypeInfo<GameInventoryManager>& t);

private:
    SimpleItem* slotItem(ITEM_TYPE type);
    void notifyItem(const SimpleItem& item) { NotifyObserver(std::to_string(item.Id)); }
    void playBuySound();
};

}  // namespace fm
