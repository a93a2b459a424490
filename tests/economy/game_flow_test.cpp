// Whole-game paths over the shipped managers object: a purchase that survives a restart, and
// the game reset reaching every economy manager.
#include "core/ItemsId.h"
#include "economy_world.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// A scene event pays the coins when the scene starts, as a chest or reward would.
const std::string kPayer = R"({"name": "Payer", "components": {
    "CoinsAdder": {},
    "OnStartEvent": {"onStart": [
        {"target": "@/Payer", "component": "CoinsAdder", "method": "AddCoins", "argument": 200}]}}})";

// The two worlds share nothing but the store, so whatever the second one shows was saved by the
// first.
TEST(GameFlow, ABowBoughtWithSceneEventCoinsStaysOwnedAndEquippedAfterARestart) {
    auto store = std::make_shared<platform::MemoryPrefs>();
    {
        EconomyWorld first(store);
        first.load("{}", kPayer);
        // No frame is stepped here: the scene's start event has already paid the coins by the time
        // load returns.
        EXPECT_EQ(first.game().coins, 200);
        auto& inv = first.inventory();
        EXPECT_EQ(inv.getWeaponUsed()->Id, ItemsId::BowSimple);  // owned from the start
        EXPECT_EQ(inv.getAmoUsed()->Id, ItemsId::ArrowSimple);
        SimpleItem& bow = *inv.getItemFromID(ItemsId::BowWhite);
        // An ASSERT, since the purchase and all that follows depend on this answer.
        ASSERT_EQ(inv.CanBuyItem(bow.Id, 1), GameInventoryManager::BUYING_INFORMATION::CAN_BUY);
        inv.BuyItem(bow, 1);
        inv.useItem(bow);
        // Two bows are owned by now, but the starting one does not count towards the achievement;
        // the purchase does.
        EXPECT_EQ(first.achievments().getAchievmentValue("GetAllWeapons"), 1);
    }
    EconomyWorld next(store);
    // Loaded without the payer object, which would add another 200 coins on start and spoil the
    // balance check below.
    next.load();
    auto& inv = next.inventory();
    EXPECT_EQ(next.game().coins, 200 - inv.getItemFromID(ItemsId::BowWhite)->Price);
    EXPECT_TRUE(inv.HasItem(ItemsId::BowWhite));
    ASSERT_NE(inv.getWeaponUsed(), nullptr);
    EXPECT_EQ(inv.getWeaponUsed()->Id, ItemsId::BowWhite);
    EXPECT_TRUE(inv.getItemFromID(ItemsId::BowWhite)->isEquiped);
    // Equipping the new bow took the mark off the old one, and both halves of that swap must
    // survive the restart. The old bow is still owned.
    EXPECT_FALSE(inv.getItemFromID(ItemsId::BowSimple)->isEquiped);
    EXPECT_TRUE(inv.HasItem(ItemsId::BowSimple));
    EXPECT_EQ(next.achievments().getAchievmentValue("GetAllWeapons"), 1);
}

// The first half changes something in each manager, since a reset of untouched state would prove
// nothing. The reset is then asked of the game alone, which has to pass it on to the inventory,
// the achievements and the collectables.
TEST(GameFlow, TheGameResetBringsTheInventoryAchievementsAndCollectablesBack) {
    EconomyWorld ew;
    ew.load();
    auto& inv = ew.inventory();
    auto& ach = ew.achievments();
    auto& coll = ew.collectables();
    ew.game().AddCoins(1000);
    inv.BuyItem(*inv.getItemFromID(ItemsId::BowGoblin), 1);
    inv.RemoveItem(ItemsId::ArrowSimple);
    // The 12 increments and the claim give the reset a count, an unlock and a claim to undo on
    // "GetStars10".
    ach.incrementAchievmentsStartingWith("GetStars", 12, true);
    ach.claimAndRewardAchievment(*ach.getAchievmentById("GetStars10"));
    ach.setFirstUnlockMessageShown();
    coll.CollectObject(coll._collectionableObjects.front()._id);
    ew.events().TriggerEvent("DailyGift");
    std::vector<std::string> toldItems, toldAch;
    // Both observers are added without a key and after the changes, so they hear of any item or
    // achievement, but only from the reset. List sizes equal to the catalogue sizes mean one
    // notice per entry.
    inv.addObserver(&ew.labelObserver("item", toldItems));
    ach.addObserver(&ew.labelObserver("ach", toldAch));

    ew.game().ResetGameValues();
    EXPECT_FALSE(inv.HasItem(ItemsId::BowGoblin));
    EXPECT_EQ(inv.getItemFromID(ItemsId::ArrowSimple)->Quantity, 1);  // back as it started
    EXPECT_EQ(toldItems.size(), inv.items.size());
    const SimpleAchievment& stars = *ach.getAchievmentById("GetStars10");
    EXPECT_EQ(stars.Increments, 0);
    EXPECT_FALSE(stars.isUnlock);
    EXPECT_FALSE(stars.isClaimed);
    EXPECT_TRUE(ach.getAchievmentById("GetStars25")->isVisible);  // visibility is kept
    EXPECT_FALSE(ach.haveShownFirstUnlockMessage);
    EXPECT_EQ(toldAch.size(), ach.Achievments.size());
    // A collected object leaves this list, so equal sizes mean that the one taken above is back in
    // it.
    EXPECT_EQ(coll._notCollectedObjects.size(), coll._collectionableObjects.size());
    EXPECT_FALSE(coll._collectionableObjects.front()._isCollected);
    // Timed events are left as they are in memory; their saved records went with the store.
    EXPECT_FALSE(ew.events().getEvent("DailyGift")->isAvailable);
    EXPECT_EQ(ew.saved("eventWithIdDailyGift"), "");
}

TEST(GameFlow, AfterTheGameResetTheSlotsHoldTheStartingBowAndArrowsAgain) {
    EconomyWorld ew;
    ew.load();
    auto& inv = ew.inventory();
    ew.game().AddCoins(1000);
    // The weapon slot and the arrow slot are both moved away from their starting items, so the
    // reset has two slots to restore.
    for (int id : {ItemsId::BowWhite, ItemsId::ArrowAdvanced}) {
        SimpleItem& bought = *inv.getItemFromID(id);
        ASSERT_EQ(inv.CanBuyItem(id, 1), GameInventoryManager::BUYING_INFORMATION::CAN_BUY);
        inv.BuyItem(bought, 1);
        inv.UseItem(id);
    }
    ASSERT_EQ(inv.getWeaponUsed()->Id, ItemsId::BowWhite);

    ew.game().ResetGameValues();
    ASSERT_NE(inv.getWeaponUsed(), nullptr);
    EXPECT_EQ(inv.getWeaponUsed()->Id, ItemsId::BowSimple);
    EXPECT_TRUE(inv.getWeaponUsed()->hasObject());
    ASSERT_NE(inv.getAmoUsed(), nullptr);
    EXPECT_EQ(inv.getAmoUsed()->Id, ItemsId::ArrowSimple);
    EXPECT_TRUE(inv.getAmoUsed()->isEquiped);
    // The saved ids must follow as well, or the next start would read the old choice. If a key
    // were missing, the fallback of -1 would fail the check.
    EXPECT_EQ(ew.cw.saver().getIntParameter("WeaponUsedId", -1), ItemsId::BowSimple);
    EXPECT_EQ(ew.cw.saver().getIntParameter("AmoUsedId", -1), ItemsId::ArrowSimple);
}

}  // namespace
}  // namespace fm::test
