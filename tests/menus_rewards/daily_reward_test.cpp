// The daily gift: taps until the box bursts, the chest chosen by its share, the prize paid
// once with the coin burst, and the reminder.
#include "rewards_world.h"

#include "base/random.h"
#include "engine/scene/world.h"
#include "menus/ChestManager.h"
#include "menus/MenuDailyRewardController.h"
#include "ui/CoinsSpawner.h"
#include "ui/CollectingCoinsEffect.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

namespace fm::test {
namespace {

using namespace std::chrono_literals;
using Chests = std::vector<MenuDailyRewardController::chestComponent>;

// The gift can be taken at once. After it has been spent, the delay of 90 minutes is what the
// reminder test expects to find.
const std::string kGiftEvent = R"({"QuestAndEventsManager": {"m_events": [
    {"name": "Gift", "type": "TIME_EVENT", "delayMinute": 90, "_startAvailable": true}]}})";

// One chest object as JSON. The name, "Chest" plus the index, must match the references in the
// shares, and "./Lid" is looked up from the chest itself.
std::string chestObject(int i, int prize) {
    const std::string n = std::to_string(i);
    return R"({"name": "Chest)" + n + R"(", "components": {"ChestManager": {"prize": )" +
           std::to_string(prize) + R"(, "openingPart": "./Lid", "openedRot": [-100, 0, 0]}},
           "children": [{"name": "Lid"}]})";
}

// Builds the list of root objects, with the shares placed inside the controller's chest array. All
// three chest objects exist even if the shares name only one. Burst starts inactive, because its
// becoming active is how the tests recognise that the box has burst. OkBox carries both the
// message box and the spawner, since the box starts the burst on its own object.
std::string giftScene(const std::string& shares) {
    return R"({"name": "Gift", "components": {"MenuDailyRewardController": {"eventName": "Gift",
        "pandoraIdleMesh": "./Box", "pandoraDestroyMesh": "./Burst", "chests": [)" +
           shares + R"(]}}, "children": [
            {"name": "Box"}, {"name": "Burst", "active": false}]},
        {"name": "Reminder", "components": {"RecordingReminder": {}}},
        {"name": "OkBox", "components": {"BurstingCoinsBox": {}, "CoinsSpawner": {
            "coinTemplate": "Coin"}}},
        {"name": "Chests", "children": [)" +
           chestObject(0, 10) + "," + chestObject(1, 20) + "," + chestObject(2, 30) + "]}";
}

// The position in this list is the index stored in chestElected. The shares add up to 1, so
// nothing is left over for chest 0 beyond its own half.
const std::string kThreeShares = R"({"chest": "@/Chests/Chest0:ChestManager", "proba": 0.5},
    {"chest": "@/Chests/Chest1:ChestManager", "proba": 0.3},
    {"chest": "@/Chests/Chest2:ChestManager", "proba": 0.2})";

// The gift scene with its controller. Without an argument it has three chests worth 10, 20 and 30
// coins.
struct GiftWorld {
    RewardsWorld rw;
    MenuDailyRewardController* gift = nullptr;
    explicit GiftWorld(const std::string& shares = kThreeShares) {
        // The spawner names its coin template "Coin", so it is registered before the scene loads.
        // The effect component on it is what coinsFlying counts.
        rw.u.cw.tw.addTemplate("Coin", R"({"name": "Coin", "components": {
            "CollectingCoinsEffect": {}}})");
        rw.load(kGiftEvent, giftScene(shares));
        gift = &rw.u.get<MenuDailyRewardController>("Gift");
    }
    bool burst() { return rw.at("Gift/Burst").activeSelf(); }
    /// Taps until the box bursts; the number of taps it took (0: never within 10).
    int tapUntilBurst() {
        // The limit of 10 ends the loop when taps are being ignored, and it is well above the five
        // taps a box can need.
        for (int taps = 1; taps <= 10; ++taps) {
            gift->OnClick();
            if (burst()) return taps;
        }
        return 0;
    }
    int coinsFlying() {
        // Counts the coin effects in the world, so it returns to 0 once the coins of a burst have
        // finished their flight.
        return static_cast<int>(rw.world().findObjectsOfType<CollectingCoinsEffect>().size());
    }
    std::array<bool, 3> chestsShown() {
        return {rw.at("Chests/Chest0").activeSelf(), rw.at("Chests/Chest1").activeSelf(),
                rw.at("Chests/Chest2").activeSelf()};
    }
    /// Makes the gift available again, as the passing of its waiting time would.
    void makeAvailable() { rw.events().getEvent("Gift")->isAvailable = true; }
};

// The shares are laid end to end from 0, and the draw picks the range it falls in, lower end
// included. With three times 0.33 the limits are 0.33, 0.66 and 0.99, so 0.65 gives chest 1 and
// 0.99 falls past the last range, back to chest 0. With 0.2 and 0.3 everything from 0.5 up goes to
// chest 0.
TEST(DailyReward, ChestsAreChosenByTheirSharesInOrderAndChestZeroTakesWhatIsLeft) {
    Chests three(3), low(2);
    three[0].proba = three[1].proba = three[2].proba = 0.33f;
    low[0].proba = 0.2f;
    low[1].proba = 0.3f;
    const struct {
        const Chests* chests;
        float r;
        int elected;
    } rows[] = {
        {&three, 0.0f, 0},  {&three, 0.32f, 0}, {&three, 0.33f, 1}, {&three, 0.65f, 1},
        {&three, 0.66f, 2}, {&three, 0.98f, 2}, {&three, 0.99f, 0}, {&three, 1.0f, 0},
        {&low, 0.1f, 0},    {&low, 0.2f, 1},    {&low, 0.49f, 1},   {&low, 0.5f, 0},
        {&low, 0.9f, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(MenuDailyRewardController::electChest(*r.chests, r.r), r.elected) << r.r;
    // An empty list also gives 0, which is then not a valid index into it.
    EXPECT_EQ(MenuDailyRewardController::electChest({}, 0.5f), 0);
}

// No time is run inside the loops, so the wait before a chest opens never ends and nothing is
// paid.
TEST(DailyReward, TheSeededRandomDrawsOneToFiveTapsAndChestsByTheirShares) {
    constexpr int kSeeds = 300;
    GiftWorld g;
    // Six slots, so that the number of taps, 1 to 5, can be used as the index; slot 0 stays
    // unused.
    std::array<int, 6> taps{};
    std::array<int, 3> chests{};
    std::vector<std::pair<int, int>> drawn;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // The burst of the previous round has spent the event, and taps are ignored until it is
        // available again.
        g.makeAvailable();
        // The seed must be set before OpenMenu, because the number of taps is already drawn when
        // that call returns.
        g.rw.world().random().setSeed(static_cast<std::uint64_t>(seed));
        g.gift->OpenMenu();
        // Copied before the first tap, so that the comparison is with the number drawn, whatever
        // tapping does to the field.
        const int needed = g.gift->tapNecessary;
        const int took = g.tapUntilBurst();
        // These two stop the test before the number of taps is used as an index.
        ASSERT_GE(took, 1) << "seed " << seed;
        ASSERT_LE(took, 5) << "seed " << seed;
        EXPECT_EQ(took, needed) << "seed " << seed;
        ++taps[static_cast<std::size_t>(took)];
        const int elected = g.gift->chestElected;
        ++chests[static_cast<std::size_t>(elected)];
        // Exactly one chest may be shown, the elected one, and closing the menu must hide it
        // again.
        std::array<bool, 3> shown{};
        shown[static_cast<std::size_t>(elected)] = true;
        EXPECT_EQ(g.chestsShown(), shown) << "seed " << seed;
        drawn.emplace_back(took, elected);
        g.gift->CloseMenu();
        EXPECT_EQ(g.chestsShown(), (std::array<bool, 3>{}));
    }
    // An even draw gives about 60 of 300 rounds to each number of taps; the limits are 30 and 90.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_GT(taps[static_cast<std::size_t>(n)], kSeeds / 10) << n << " taps";
        EXPECT_LT(taps[static_cast<std::size_t>(n)], kSeeds * 3 / 10) << n << " taps";
    }
    // Expected are 150, 90 and 60 chests, each give or take 24.
    EXPECT_NEAR(chests[0], kSeeds * 0.5, kSeeds * 0.08);
    EXPECT_NEAR(chests[1], kSeeds * 0.3, kSeeds * 0.08);
    EXPECT_NEAR(chests[2], kSeeds * 0.2, kSeeds * 0.08);

    // The same seed draws the same box and chest again.
    for (int seed : {7, 42, 300}) {
        // Seeds start at 1 and the list at 0, so seed 300 is found in the last entry, 299.
        g.makeAvailable();
        g.rw.world().random().setSeed(static_cast<std::uint64_t>(seed));
        g.gift->OpenMenu();
        EXPECT_EQ(g.tapUntilBurst(), drawn[static_cast<std::size_t>(seed - 1)].first);
        EXPECT_EQ(g.gift->chestElected, drawn[static_cast<std::size_t>(seed - 1)].second);
        g.gift->CloseMenu();
    }
}

TEST(DailyReward, TapsWhileTheGiftIsNotAvailableAreIgnored) {
    GiftWorld g;
    // Spends the gift before the menu is opened, so that it is waiting when the tap comes.
    g.rw.events().TriggerEvent("Gift");
    g.gift->OpenMenu();
    // One accepted tap would be enough to burst the box. That the field is still 1 afterwards
    // shows that the tap was not even counted.
    g.gift->tapNecessary = 1;
    g.gift->OnClick();
    EXPECT_FALSE(g.burst());
    EXPECT_EQ(g.gift->tapNecessary, 1);
}

TEST(DailyReward, TheLastTapSpendsTheEventAndSetsTheReminderForItsWaitingTime) {
    GiftWorld g;
    g.gift->OpenMenu();
    g.gift->tapNecessary = 1;  // the first tap bursts
    g.gift->OnClick();
    EXPECT_TRUE(g.burst());
    EXPECT_FALSE(g.rw.at("Gift/Box").activeSelf());
    EXPECT_FALSE(g.rw.events().isEventAvailable("Gift"));
    const auto& calls = g.rw.u.get<RecordingReminder>("Reminder").calls;
    // Stops here if there is no call, since the next lines read the first one.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "Fletchmoor");
    EXPECT_EQ(calls[0].message, "A new treasur chest is available! Come to get your reward");
    EXPECT_EQ(calls[0].icon, "anp_star2");
    // The clock is not moved between the tap and this question, so the two times agree exactly, at
    // the event's full 90 minutes.
    EXPECT_EQ(calls[0].delay, g.rw.events().GetTimeBeforeAvailable("Gift"));
    EXPECT_EQ(calls[0].delay, platform::Ticks{90min});
}

TEST(DailyReward, ThePrizeIsPaidOnceWithTheCoinBurstAndAReopenedChestStaysShut) {
    // A single chest with the whole share is elected whatever is drawn, which fixes the prize at
    // 20 coins.
    GiftWorld g(R"({"chest": "@/Chests/Chest1:ChestManager", "proba": 1})");
    auto& box = g.rw.u.get<BurstingCoinsBox>("OkBox");
    g.gift->OpenMenu();
    g.gift->tapNecessary = 1;
    g.gift->OnClick();
    g.rw.u.run(1.9f);  // the chest waits two seconds before it opens
    EXPECT_EQ(g.rw.coins(), 0);
    // The payment is due after 2 + 0.67 + 0.5, about 3.17 seconds, and 1.9 + 1.4 makes 3.3. The
    // coins have then only just started, so they can still be counted.
    g.rw.u.run(1.4f);  // the lid takes 1 / 1.5 s, the payment half a second more
    EXPECT_EQ(g.rw.coins(), 20);
    EXPECT_EQ(box.messages, std::vector<std::string>{"You earned 20 coins !"});
    const int coins = g.coinsFlying();
    EXPECT_GE(coins, 5);
    EXPECT_LE(coins, 9);
    g.rw.u.run(3);  // 1.3 s of fall, then the flight to the corner
    EXPECT_EQ(g.coinsFlying(), 0);

    // The same chest is elected again, being the only one. Five seconds would be enough for a
    // second payment, yet coins and messages must stay as they were.
    g.gift->CloseMenu();
    g.makeAvailable();
    g.gift->OpenMenu();
    g.gift->tapNecessary = 1;
    g.gift->OnClick();
    g.rw.u.run(5);
    EXPECT_EQ(g.rw.coins(), 20);
    EXPECT_EQ(box.messages.size(), 1u);
}

TEST(DailyReward, ClosingDuringTheWaitKeepsTheChestShutAndUnpaid) {
    GiftWorld g(R"({"chest": "@/Chests/Chest2:ChestManager", "proba": 1})");
    g.gift->OpenMenu();
    g.gift->tapNecessary = 1;
    g.gift->OnClick();
    // One second lies inside the two-second wait, so the menu closes with the opening still
    // pending.
    g.rw.u.run(1);
    g.gift->CloseMenu();
    // Runs far beyond the time at which the chest would have opened and paid.
    g.rw.u.run(5);
    EXPECT_EQ(g.rw.coins(), 0);
    EXPECT_FALSE(g.rw.at("Chests/Chest2").getComponent<ChestManager>()->isOpened);
    EXPECT_FALSE(g.rw.at("Chests/Chest2").activeSelf());
}

TEST(CoinBurst, FiveToNineCoinsOverManySeedsNeverTen) {
    GiftWorld g;
    auto& spawner = g.rw.u.get<CoinsSpawner>("OkBox");
    // Slots 0 to 10, so that a burst of ten would be recorded and fail the check below.
    std::array<int, 11> counts{};
    for (int seed = 1; seed <= 200; ++seed) {
        g.rw.world().random().setSeed(static_cast<std::uint64_t>(seed));
        // Each burst is measured as a difference, so coins still in the air would not be counted
        // twice.
        const int before = g.coinsFlying();
        spawner.SpawnCoins();
        ++counts[static_cast<std::size_t>(g.coinsFlying() - before)];
        // Lets the coins fall and fly off before the next burst.
        g.rw.u.run(4);
    }
    // Each number from 5 to 9 must turn up at least once in 200 bursts, and no other number at
    // all.
    for (int n = 0; n <= 10; ++n)
        if (n >= 5 && n <= 9)
            EXPECT_GT(counts[static_cast<std::size_t>(n)], 0) << n;
        else
            EXPECT_EQ(counts[static_cast<std::size_t>(n)], 0) << n;
}

}  // namespace
}  // namespace fm::test
