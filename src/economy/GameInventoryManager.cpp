/*
 * Holds the player's items and, for each type that has a slot, the id of the item in use. Awake
 * loads the item records, rebuilds the slots from the equipped flags and then reads the saved slot
 * ids. A purchase has two halves: CanBuyItem judges it and BuyItem carries it out. UseItem keeps
 * the slot, the flags of the old and new item, the saved values and the observers in step.
 */
#include "economy/GameInventoryManager.h"

#include "core/Analytics.h"
#include "core/GameManager.h"
#include "core/SaverManager.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "world/SoundManager.h"

namespace fm {

void GameInventoryManager::awake() {
    // A managers object brought by a later scene destroys itself; its inventory must not
    // load, equip and save over the run's.
    if (registryManager<GameInventoryManager>(world()) != this) return;
    if (saveProgressionOn(world()))
        for (SimpleItem& item : items) {
            // Done before LoadItem, while the item still has its scene values; afterwards the
            // quantity could be the saved one.
            if (item.Quantity > 0) item.SetDefaultValues();
            LoadItem(item);
        }
    // The slots are rebuilt from the flags: of two flagged items of one slot the later stays.
    for (SimpleItem& item : items)
        if (item.isEquiped) useItem(item);
    // Runs last, so the ids read here replace those the flags gave. Only the weapon and AMO slots
    // are read back.
    LoadObjectUsed();
}

// The first match wins when ids repeat. The pointer leads into items, so it must not be kept
// across a change that makes the vector reallocate.
SimpleItem* GameInventoryManager::getItemFromID(int id) {
    for (SimpleItem& item : items)
        if (item.Id == id) return &item;
    return nullptr;
}

SimpleItem* GameInventoryManager::FindObjectOfType(int id, ITEM_TYPE type) {
    SimpleItem* item = getItemFromID(id);
    return item && item->type == type ? item : nullptr;
}

// Null for a type without a slot, and also when the id in the slot belongs to an item of another
// type.
SimpleItem* GameInventoryManager::slotItem(ITEM_TYPE type) {
    const int* slot = slotOf(type);
    return slot ? FindObjectOfType(*slot, type) : nullptr;
}

// Searches on past an entry with no stock, so with repeated ids a later stocked one still counts.
bool GameInventoryManager::HasItem(int itemId) {
    for (const SimpleItem& item : items)
        if (item.Id == itemId && item.Quantity > 0) return true;
    return false;
}

// Null means the type has no slot, so its items can be equipped side by side. Keep the cases in
// step with slotKey, which names the saved value of the same slot.
int* GameInventoryManager::slotOf(ITEM_TYPE type) {
    switch (type) {
        case ITEM_TYPE::WEAPON:
            return &WeaponUsedId;
        case ITEM_TYPE::ARMOR:
            return &ArmorUsedId;
        case ITEM_TYPE::MAGIC:
            return &MagicUsedId;
        case ITEM_TYPE::BOOTS:
            return &BootsUsedId;
        case ITEM_TYPE::GEMS:
            return &GemUsedId;
        case ITEM_TYPE::AMO:
            return &AmoUsedId;
        case ITEM_TYPE::ITEM:
            return nullptr;
    }
    return nullptr;
}

// These strings are keys in the saved data: changing one loses the id stored under it.
// LoadObjectUsed repeats two of them as literals.
const char* GameInventoryManager::slotKey(ITEM_TYPE type) {
    switch (type) {
        case ITEM_TYPE::WEAPON:
            return "WeaponUsedId";
        case ITEM_TYPE::ARMOR:
            return "ArmorUsedId";
        case ITEM_TYPE::MAGIC:
            return "MagicUsedId";
        case ITEM_TYPE::BOOTS:
            return "BootsUsedId";
        case ITEM_TYPE::GEMS:
            return "GemUsedId";
        case ITEM_TYPE::AMO:
            return "AmoUsedId";
        case ITEM_TYPE::ITEM:
            return "";
    }
    return "";
}

// The quantity limit is tested before the price. With 3 held and a maximum of 5, asking for 3 is
// refused because 6 exceeds 5; asking for 2 at a price of 40 needs 80 coins, so 79 are too few and
// 80 are enough.
GameInventoryManager::BUYING_INFORMATION GameInventoryManager::CanBuyItem(int itemId,
                                                                          int quantity) {
    SimpleItem* item = getItemFromID(itemId);
    if (!item) return BUYING_INFORMATION::NOT_FOUND;
    // Nothing to buy: a "yes" would let BuyItem pay coins back.
    if (quantity < 1) return BUYING_INFORMATION::QUANTITY_MAX_REACHED;
    // 64-bit sums so a huge quantity cannot wrap into a "yes".
    if (static_cast<long long>(item->Quantity) + quantity > item->QuantityMax)
        return BUYING_INFORMATION::QUANTITY_MAX_REACHED;
    GameManager* gm = gameManagerOf(world());
    // Without a game manager the purse counts as empty, so an item with a positive price cannot be
    // bought.
    long long coins = gm ? gm->coins : 0;
    if (coins < static_cast<long long>(quantity) * item->Price)
        return BUYING_INFORMATION::NOT_ENOUGHT_COINS;
    return BUYING_INFORMATION::CAN_BUY;
}

void GameInventoryManager::playBuySound() {
    SoundManager* sound = SoundManager::of(world());
    if (!sound || sound->mute) return;
    eng::Camera* cam = eng::Camera::main(world());
    // The sound is placed at the main camera, or at the origin when there is none.
    eng::Vec3 at = cam ? cam->transform().position() : eng::Vec3{0, 0, 0};
    sound->playAudioClipOneShot(buySound, at);
}

// Call only after CanBuyItem has answered CAN_BUY for the same item and quantity, since neither
// the limit nor the purse is tested here.
void GameInventoryManager::BuyItem(SimpleItem& item, int quantity) {
    // The coins paid and the item given are kept together or not at all.
    SaverManager::SaveGroup group(saverOf(world()));
    if (GameManager* gm = gameManagerOf(world())) gm->RemoveCoins(quantity * item.Price);
    item.Quantity += quantity;
    playBuySound();
    notifyItem(item);
    // Counts purchases, not pieces: buying 3 of one weapon advances the achievement by 1.
    if (item.type == ITEM_TYPE::WEAPON)
        if (auto* ach = registryManager<AchievmentManager>(world()))
            ach->incrementAchievment("GetAllWeapons", 1, false);
    if (automaticUseNewItemBought) useItem(item);
    Analytics::post(world(), "Bought item:" + item.Name);
    // Saved after useItem, so the record holds the new quantity together with whatever equipping
    // changed in the item.
    SaveItem(item);
}

void GameInventoryManager::UseItem(int itemId) {
    SimpleItem* item = getItemFromID(itemId);
    if (!item) {
        if (GameManager* gm = gameManagerOf(world()))
            gm->LogWarn(gameObject().name(),
                        "Item with id " + std::to_string(itemId) + " not found");
        return;
    }
    int* slot = slotOf(item->type);
    // Without a slot there is no earlier item to release, so only this item's flag is set.
    if (!slot) {
        item->isEquiped = true;
        SaveItem(*item);
        notifyItem(*item);
        return;
    }
    // Must be read before the slot is overwritten, or the id of the item being replaced would be
    // lost.
    SimpleItem* previous = getItemFromID(*slot);  // by id alone, whatever its type
    *slot = itemId;
    if (SaverManager* s = saverOf(world())) s->saveIntParameter(slotKey(item->type), itemId);
    if (previous) {
        previous->isEquiped = false;
        SaveItem(*previous);
        notifyItem(*previous);
    }
    // Set after the previous item's flag is cleared, because both can be the same item. With 7 in
    // the slot, UseItem(7) clears the flag and sets it again; the other order would leave item 7
    // unequipped.
    item->isEquiped = true;
    SaveItem(*item);
    notifyItem(*item);
}

void GameInventoryManager::RemoveItem(int itemId) {
    SimpleItem* item = getItemFromID(itemId);
    if (!item) return;
    // The quantity stops at zero, but the item is saved and its observers are told even when
    // nothing was taken.
    if (item->Quantity > 0) --item->Quantity;
    SaveItem(*item);
    notifyItem(*item);
}

// Restores and announces each item but leaves the slots and the saved records alone; onGameReset
// adds the slots.
void GameInventoryManager::ResetAll() {
    for (SimpleItem& item : items) {
        item.ResetValues();
        notifyItem(item);
    }
}

void GameInventoryManager::onGameReset() {
    ResetAll();
    // No slot may keep naming a bought item that is gone: the items the player starts with
    // equipped take their slots again (the later of two in one slot, as at start-up).
    SaverManager* s = saverOf(world());
    // Reads the flags as ResetValues left them, so it has to follow ResetAll.
    for (const SimpleItem& item : items) {
        int* slot = slotOf(item.type);
        if (!slot || !item.isEquiped) continue;
        *slot = item.Id;
        if (s) s->saveIntParameter(slotKey(item.type), item.Id);
    }
}

void GameInventoryManager::SaveItem(SimpleItem& item) {
    if (SaverManager* s = saverOf(world()))
        s->saveStringParameter(item.defaultSerializedId(), item.serializedItem());
}

void GameInventoryManager::LoadItem(SimpleItem& item) {
    SaverManager* s = saverOf(world());
    if (!s) return;
    std::string text = s->getStringParameter(item.defaultSerializedId());
    if (!text.empty()) item.LoadFromSaved(text);
}

void GameInventoryManager::LoadObjectUsed() {
    if (!saveProgressionOn(world())) return;
    // Needs no null check: saveProgressionOn has just confirmed that there is a saver.
    SaverManager* s = saverOf(world());
    WeaponUsedId = s->getIntParameter("WeaponUsedId", 0);
    AmoUsedId = s->getIntParameter("AmoUsedId", 0);
}

void GameInventoryManager::describe(eng::TypeInfo<GameInventoryManager>& t) {
    t.base<AbstractObservable>()
        .field("buySound", &GameInventoryManager::buySound)
        .field("automaticUseNewItemBought", &GameInventoryManager::automaticUseNewItemBought)
        .field("items", &GameInventoryManager::items)
        .field("WeaponUsedId", &GameInventoryManager::WeaponUsedId)
        .field("MagicUsedId", &GameInventoryManager::MagicUsedId)
        .field("BootsUsedId", &GameInventoryManager::BootsUsedId)
        .field("ArmorUsedId", &GameInventoryManager::ArmorUsedId)
        .field("GemUsedId", &GameInventoryManager::GemUsedId)
        .field("AmoUsedId", &GameInventoryManager::AmoUsedId)
        .method("UseItem", &GameInventoryManager::UseItem)
        .method("RemoveItem", &GameInventoryManager::RemoveItem)
        .method("ResetAll", &GameInventoryManager::ResetAll)
        .priority(-700);
}

}  // namespace fm
