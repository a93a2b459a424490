// The inventory: purchase answers, buying, equipment slots, start-up rebuild, reset.
#include "base/log.h"
#include "economy/CoinsAdder.h"
#include "economy_world.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using BI = GameInventoryManager::BUYING_INFORMATION;

// Bows and arrows leave QuantityMax out and so get the default limit of 1, while the potion allows
// 5 and belongs to no slot. Items without a Quantity start unowned. The achievement needs 3 steps,
// so a single purchase leaves it counting.
const std::string kShop = R"({
  "GameInventoryManager": {"items": [
    {"Name": "Bow A", "type": "WEAPON", "Price": 0, "Quantity": 1, "Id": 0, "isEquiped": true},
    {"Name": "Bow B", "type": "WEAPON", "Price": 50, "Id": 1},
    {"Name": "Arrow A", "type": "AMO", "Price": 0, "Quantity": 1, "Id": 100, "isEquiped": true},
    {"Name": "Arrow B", "type": "AMO", "Price": 30, "Id": 101},
    {"Name": "Potion", "type": "ITEM", "Price": 20, "QuantityMax": 5, "Id": 203}
  ]},
  "AchievmentManager": {"Achievments": [
    {"Id": "GetAllWeapons", "Name": "Bow collector", "MaxIncrement": 3}
  ]}
})";

// The id is looked up first, then the limit, then the price. Three potions cost 60, so 59 coins
// are too few, while five cost 100 and exactly 100 is enough. Six would pass the limit of 5,
// whatever the purse holds.
TEST(Inventory, PurchaseAnswersCheckTheLimitBeforeThePurse) {
    struct Row {
        int id, quantity, coins;
        BI expected;
    };
    const Row rows[] = {
        {999, 1, 1000, BI::NOT_FOUND},
        {0, 1, 1000, BI::QUANTITY_MAX_REACHED},  // owned, limit 1: refused even when rich
        {0, 1, 0, BI::QUANTITY_MAX_REACHED},     // limit first, then the purse
        {1, 1, 49, BI::NOT_ENOUGHT_COINS},
        {1, 1, 50, BI::CAN_BUY},
        {203, 3, 59, BI::NOT_ENOUGHT_COINS},  // quantity x price
        {203, 5, 100, BI::CAN_BUY},
        {203, 6, 1000, BI::QUANTITY_MAX_REACHED},
        {203, 2147483647, 1000, BI::QUANTITY_MAX_REACHED},  // no wrap-around into a yes
        {1, -3, 1000, BI::QUANTITY_MAX_REACHED},  // nothing to buy: no refund through a "yes"
        {1, 0, 1000, BI::QUANTITY_MAX_REACHED},
        {203, 1, 20, BI::CAN_BUY},
    };
    EconomyWorld ew;
    ew.load(kShop);
    for (const Row& r : rows) {
        // Asking changes neither stock nor coins, so one world serves all the rows and just the
        // purse is set again.
        ew.game().coins = r.coins;
        EXPECT_EQ(ew.inventory().CanBuyItem(r.id, r.quantity), r.expected)
            << "item " << r.id << " x" << r.quantity << " with " << r.coins << " coins";
    }
}

// 80 coins less 50 for the bow leave 30, and the arrows take those. The achievement stands at 1
// after both purchases because arrows are not weapons.
TEST(Inventory, BuyingPaysAddsSavesReportsAndCountsOnlyWeapons) {
    EconomyWorld ew;
    ew.load(kShop);
    ew.game().AddCoins(80);
    auto& inv = ew.inventory();

    inv.BuyItem(*inv.getItemFromID(1), 1);
    EXPECT_EQ(ew.game().coins, 30);
    EXPECT_TRUE(inv.HasItem(1));
    // The record holds what changes in play; name and price stay with the catalogue in the scene.
    EXPECT_EQ(ew.saved("itemWithId1"), R"({"level":0,"Quantity":1,"isEquiped":false})");
    EXPECT_EQ(ew.cw.saver().getIntParameter("Coins"), 30);
    EXPECT_EQ(ew.achievments().getAchievmentValue("GetAllWeapons"), 1);
    EXPECT_FALSE(inv.getItemFromID(1)->isEquiped);  // not equipped unless asked to

    inv.BuyItem(*inv.getItemFromID(101), 1);
    EXPECT_EQ(ew.game().coins, 0);
    EXPECT_EQ(ew.achievments().getAchievmentValue("GetAllWeapons"), 1);
    EXPECT_EQ(ew.analytics->events,
              (std::vector<std::string>{"Bought item:Bow B", "Bought item:Arrow B"}));
}

TEST(Inventory, AutomaticUseEquipsTheBoughtItem) {
    EconomyWorld ew;
    ew.load(kShop);
    auto& inv = ew.inventory();
    inv.automaticUseNewItemBought = true;
    ew.game().coins = 50;
    inv.BuyItem(*inv.getItemFromID(1), 1);
    EXPECT_EQ(inv.getWeaponUsed()->Id, 1);
    EXPECT_FALSE(inv.getItemFromID(0)->isEquiped);
    // The stored record already has the equipped mark, so equipping is saved as part of the
    // purchase.
    EXPECT_EQ(ew.saved("itemWithId1"), R"({"level":0,"Quantity":1,"isEquiped":true})");
}

// The observers are added with 101 first, so the order 100, 101 comes from the swap and not from
// the order of registration. The bow's observer must stay silent, as the weapon slot is not
// touched.
TEST(Inventory, SwappingArrowsUnequipsTheOldThenEquipsTheNewAndTellsThemInThatOrder) {
    EconomyWorld ew;
    ew.load(kShop);
    std::vector<std::string> told;
    auto& inv = ew.inventory();
    inv.addObserver(&ew.labelObserver("101", told), "101");
    inv.addObserver(&ew.labelObserver("100", told), "100");
    inv.addObserver(&ew.labelObserver("bow", told), "0");

    inv.UseItem(101);
    EXPECT_EQ(told, (std::vector<std::string>{"100", "101"}));
    EXPECT_EQ(inv.AmoUsedId, 101);
    EXPECT_EQ(inv.getAmoUsed()->Id, 101);
    EXPECT_EQ(ew.cw.saver().getIntParameter("AmoUsedId"), 101);
    EXPECT_EQ(ew.saved("itemWithId100"), R"({"level":0,"Quantity":1,"isEquiped":false})");
    EXPECT_EQ(ew.saved("itemWithId101"), R"({"level":0,"Quantity":0,"isEquiped":true})");

    told.clear();
    inv.UseItem(101);  // already in the slot: cleared and set again, told twice
    EXPECT_EQ(told, (std::vector<std::string>{"101", "101"}));
    EXPECT_TRUE(inv.getItemFromID(101)->isEquiped);
}

// Here the item is asked, not the inventory, and it is given the world to work with. The slot, the
// saved id and the old bow's mark must come out as if the inventory had been called, with one
// notice for each bow and no second swap.
TEST(Inventory, UsingAnItemItselfEquipsItInItsSlotOnce) {
    EconomyWorld ew;
    ew.load(kShop);
    auto& inv = ew.inventory();
    std::vector<std::string> told;
    inv.addObserver(&ew.labelObserver("0", told), "0");
    inv.addObserver(&ew.labelObserver("1", told), "1");
    inv.getItemFromID(1)->UseItem(ew.world());  // as the shop's card does
    EXPECT_EQ(inv.getWeaponUsed()->Id, 1);
    EXPECT_FALSE(inv.getItemFromID(0)->isEquiped);
    EXPECT_EQ(ew.cw.saver().getIntParameter("WeaponUsedId"), 1);
    EXPECT_EQ(told, (std::vector<std::string>{"0", "1"}));

    told.clear();
    inv.addObserver(&ew.labelObserver("100", told), "100");
    inv.addObserver(&ew.labelObserver("101", told), "101");
    // With automatic use on, the purchase sends its own notice for 101, and then the swap tells
    // 100 and 101. A fourth entry would mean that the item was equipped twice.
    inv.automaticUseNewItemBought = true;
    ew.game().coins = 30;
    inv.BuyItem(*inv.getItemFromID(101), 1);
    EXPECT_EQ(inv.getAmoUsed()->Id, 101);
    EXPECT_EQ(told, (std::vector<std::string>{"101", "100", "101"}));  // bought, swapped once
}

// The potion's type has no slot, so there is nothing for it to replace: the bow and arrows stay
// where they are.
TEST(Inventory, ItemsWithoutASlotAreEquippedTogether) {
    EconomyWorld ew;
    ew.load(kShop);
    auto& inv = ew.inventory();
    inv.UseItem(203);
    EXPECT_TRUE(inv.getItemFromID(203)->isEquiped);
    EXPECT_EQ(inv.getAmoUsed()->Id, 100);
    EXPECT_EQ(inv.getWeaponUsed()->Id, 0);
}

// The flagged items are taken in catalogue order, so Bow B replaces Bow A in the weapon slot. Bow
// A's lost mark is saved during loading, which keeps two equipped bows out of the stored records.
TEST(Inventory, StartUpKeepsTheLaterOfTwoFlaggedItemsOfOneSlot) {
    EconomyWorld ew;
    ew.load(R"({"GameInventoryManager": {"items": [
        {"Name": "Bow A", "type": "WEAPON", "Quantity": 1, "Id": 0, "isEquiped": true},
        {"Name": "Bow B", "type": "WEAPON", "Quantity": 1, "Id": 1, "isEquiped": true},
        {"Name": "Arrow A", "type": "AMO", "Quantity": 1, "Id": 100, "isEquiped": true}]}})");
    auto& inv = ew.inventory();
    EXPECT_EQ(inv.getWeaponUsed()->Id, 1);
    EXPECT_FALSE(inv.getItemFromID(0)->isEquiped);
    EXPECT_EQ(ew.saved("itemWithId0"), R"({"level":0,"Quantity":1,"isEquiped":false})");
    // With nothing saved before, the arrow slot is the arrow the scene marks as equipped.
    EXPECT_EQ(inv.getAmoUsed()->Id, 100);
}

TEST(Inventory, ASlotHoldingAnIdOfAnotherTypeReadsEmptyAndUnknownIdsAreWarned) {
    EconomyWorld ew;
    ew.load(kShop);
    auto& inv = ew.inventory();
    // Id 0 is in the catalogue, so the lookup succeeds and it is the type that rules it out.
    // Callers of the slot getters must be ready for null.
    inv.AmoUsedId = 0;  // the weapon id in the arrow slot
    EXPECT_EQ(inv.getAmoUsed(), nullptr);
    EXPECT_EQ(inv.getMagicUsed(), nullptr);  // never set
    eng::log::Capture logs;
    // An unknown id gives a warning and nothing else, and the call returns normally.
    inv.UseItem(999);
    EXPECT_TRUE(logs.contains("Item with id 999 not found", eng::log::Level::Warning));
    EXPECT_FALSE(inv.HasItem(999));
}

// The second removal finds a quantity of 0 and must not take it to -1. The equipped mark is
// separate from the quantity and stays set at zero.
TEST(Inventory, RemovingLowersTheQuantityDownToZero) {
    EconomyWorld ew;
    ew.load(kShop);
    auto& inv = ew.inventory();
    inv.RemoveItem(100);
    inv.RemoveItem(100);
    EXPECT_EQ(inv.getItemFromID(100)->Quantity, 0);
    EXPECT_EQ(ew.saved("itemWithId100"), R"({"level":0,"Quantity":0,"isEquiped":true})");
}

TEST(Inventory, ResetBringsBackTheStartingItemsAndDropsBoughtOnes) {
    EconomyWorld ew;
    ew.load(kShop);
    auto& inv = ew.inventory();
    ew.game().coins = 100;
    inv.BuyItem(*inv.getItemFromID(1), 1);
    inv.UseItem(1);
    inv.RemoveItem(100);
    std::vector<std::string> told;
    // Added without a key, and after the purchase and the swap, so it hears of each item but only
    // from the reset.
    inv.addObserver(&ew.labelObserver("any", told));

    inv.ResetAll();
    EXPECT_EQ(told.size(), 5u);  // each item of the catalogue
    // Bow B started with nothing owned, so a return to the starting quantity takes the bought one
    // away; Arrow A goes from 0 back to 1.
    EXPECT_FALSE(inv.HasItem(1));
    EXPECT_FALSE(inv.getItemFromID(1)->isEquiped);
    EXPECT_EQ(inv.getItemFromID(100)->Quantity, 1);
    EXPECT_TRUE(inv.getItemFromID(100)->isEquiped);
    EXPECT_EQ(inv.getItemFromID(0)->Quantity, 1);
    EXPECT_EQ(inv.WeaponUsedId, 1);  // the slots keep their ids until items are equipped again
}

TEST(Inventory, ThePurchaseSoundPlaysUnlessSoundIsOff) {
    for (bool mute : {false, true}) {
        // Audio is asked for here because the audio pointer, read below, stays null otherwise.
        EconomyWorld ew(nullptr, true);
        ew.load(kShop);
        ew.sound().mute = mute;
        auto& inv = ew.inventory();
        inv.buySound.name = "buySound";
        std::string error;
        // The clip is loaded by hand, as the shop's scene text names no purchase sound.
        inv.buySound.asset = ew.world().assets().load<eng::AudioClip>("buySound", error);
        // Taking the count before the purchase leaves sounds already playing out of the result:
        // the difference is 1 with sound on and 0 when muted.
        int before = ew.audio->mixer().playingCount();
        ew.game().coins = 50;
        inv.BuyItem(*inv.getItemFromID(1), 1);
        EXPECT_EQ(ew.audio->mixer().playingCount() - before, mute ? 0 : 1) << "mute " << mute;
    }
}

}  // namespace
}  // namespace fm::test
