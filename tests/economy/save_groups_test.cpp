// Steps that belong together reach the store in one transaction: a purchase's coins and item, an
// achievement's reward and its claim; and the hold itself (nesting, reads, a reset).
#include "core/ItemsId.h"
#include "core/SaveGroupPrefs.h"
#include "economy_world.h"
#include "platform/prefs/memory_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// A memory store that lists the keys of each transaction it is given.
class TransactionLog final : public platform::Prefs {
public:
    // One entry per set() call, with the keys in the order they were given. Only set() is logged:
    // a remove or removeAll changes the store without adding an entry.
    std::vector<std::vector<std::string>> transactions;

    std::optional<platform::PrefValue> get(std::string_view key) override { return mem_.get(key); }
    // The keys are noted before the entries go on to the real memory store, so later reads through
    // this object still see the values.
    void set(std::span<const platform::PrefEntry> entries) override {
        auto& keys = transactions.emplace_back();
        for (const auto& e : entries)
            keys.push_back(e.key);
        mem_.set(entries);
    }
    void remove(std::string_view key) override { mem_.remove(key); }
    void removeAll() override { mem_.removeAll(); }
    std::vector<platform::PrefEntry> entries() override { return mem_.entries(); }

private:
    platform::MemoryPrefs mem_;
};

// Membership only: a transaction may carry further keys without failing a test.
bool has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(SaveGroups, APurchasePaysAndGivesTheItemInOneTransaction) {
    auto log = std::make_shared<TransactionLog>();
    EconomyWorld ew(log);
    ew.load();
    ew.game().AddCoins(1000);
    SimpleItem& bow = *ew.inventory().getItemFromID(ItemsId::BowGoblin);
    // Loading and AddCoins may have written already. Clearing here leaves BuyItem's writes alone
    // in the log, so the count of one below is about the purchase.
    log->transactions.clear();
    ew.inventory().BuyItem(bow, 1);
    ASSERT_EQ(log->transactions.size(), 1u);
    EXPECT_TRUE(has(log->transactions[0], "Coins"));
    EXPECT_TRUE(has(log->transactions[0], bow.defaultSerializedId()));
    // Read back through the saver rather than the log. The sum holds because the loaded world
    // starts with no coins: 1000 added, less the price.
    EXPECT_EQ(ew.cw.saver().getIntParameter("Coins"), 1000 - bow.Price);
}

TEST(SaveGroups, AClaimedRewardAndItsClaimAreOneTransaction) {
    auto log = std::make_shared<TransactionLog>();
    EconomyWorld ew(log);
    ew.load();
    AchievmentManager& ach = ew.achievments();
    // Adding 12 takes the count past what GetStars10 asks for. The reward is still unclaimed at
    // this point, which the ASSERT checks before the claim is measured.
    ach.incrementAchievmentsStartingWith("GetStars", 12, true);
    SimpleAchievment& stars = *ach.getAchievmentById("GetStars10");
    ASSERT_TRUE(stars.CanBeClaimed());
    log->transactions.clear();
    ach.claimAndRewardAchievment(stars);
    ASSERT_EQ(log->transactions.size(), 1u);
    // The reward may be paid in coins or in score, so either key proves the payment shares the
    // claim's transaction.
    const bool paid = has(log->transactions[0], "Coins") || has(log->transactions[0], "Score");
    EXPECT_TRUE(paid);
    EXPECT_TRUE(has(log->transactions[0], stars.defaultSerializedId()));
}

TEST(SaveGroups, HeldWritesAreReadBackAndOnlyTheOutermostReleaseWrites) {
    TransactionLog log;
    SaveGroupPrefs prefs(log);
    prefs.hold();
    prefs.setInt("a", 1);
    prefs.hold();
    prefs.setInt("a", 2);
    prefs.release();
    // The inner release only takes the depth from two to one, so nothing may have reached the
    // store yet.
    EXPECT_TRUE(log.transactions.empty());
    EXPECT_EQ(prefs.getInt("a", 0), 2);  // the latest held write
    // Asked of the store itself: the value 2 read just above came from the held writes in prefs.
    EXPECT_FALSE(log.hasKey("a"));
    prefs.release();
    // Both writes to "a" arrive as one transaction carrying the last value, 2.
    ASSERT_EQ(log.transactions.size(), 1u);
    EXPECT_EQ(log.getInt("a", 0), 2);
    prefs.setInt("b", 3);  // no hold: straight through
    EXPECT_EQ(log.transactions.size(), 2u);
}

TEST(SaveGroups, AResetDuringAHoldDropsWhatWasHeld) {
    TransactionLog log;
    SaveGroupPrefs prefs(log);
    // No hold is open, so this one is already in the store. The reset therefore has to clear the
    // store as well as the held writes.
    prefs.setInt("kept", 1);
    prefs.hold();
    prefs.setInt("held", 1);
    prefs.removeAll();
    // If removeAll left "held" in the pending writes, this release would put it back after the
    // reset.
    prefs.release();
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace fm::test
