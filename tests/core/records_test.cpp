// Content records and their saved texts: exact layout, tolerant reading, unreadable texts.
#include "base/log.h"
#include "base/random.h"
#include "base/read_context.h"
#include "core/GameManager.h"
#include "core/IInventoryUse.h"
#include "core/PlayerManager.h"
#include "core/RecordJson.h"
#include "core/SimpleAchievment.h"
#include "core/SimpleCollectionableObject.h"
#include "core/SimpleEvent.h"
#include "core/SimpleItem.h"
#include "core/SimpleLevel.h"
#include "core_world.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace fm {
namespace {

using eng::log::Level;

// Checks how content records turn into saved JSON texts and back. A record supplies a storage key
// and a list of its saved members; writing visits that list in order, and reading fills the same
// members from a text or rejects the text as a whole with a warning. Fields outside the list, such
// as an item's price, belong to the scene and survive a load. The later tests cover behaviour
// built on the records: resetting and using items, looking up characteristics, event times and
// exact float round trips.
TEST(Records, EachKindWritesItsMembersInOrderUnderItsKey) {
    SimpleItem item;
    item.Id = 100;
    item.level = 2;
    item.Quantity = 1;
    item.isEquiped = true;
    // The key is a fixed prefix for the kind followed by the record's own id, so changing either
    // would detach the record from progress already saved. The id itself is not repeated in the
    // text.
    EXPECT_EQ(item.defaultSerializedId(), "itemWithId100");
    EXPECT_EQ(item.serializedItem(), R"({"level":2,"Quantity":1,"isEquiped":true})");

    SimpleLevel level;
    level.SceneID = 4;
    level.Score = 3;
    level.isUnlockable = true;
    EXPECT_EQ(level.defaultSerializedId(), "levelWithId4");
    EXPECT_EQ(level.serializedItem(), R"({"Score":3,"isUnlocked":false,"isUnlockable":true})");

    SimpleAchievment a;
    a.Id = "GetStars10";
    a.Increments = 4;
    EXPECT_EQ(a.defaultSerializedId(), "achievmentWithIdGetStars10");
    EXPECT_EQ(a.serializedItem(),
              R"({"Increments":4,"isVisible":true,"isUnlock":false,"isClaimed":false})");

    SimpleEvent e;
    e.name = "InterstitialAds";
    e.lastOccurenceTime = *platform::makeLocalTime(2026, 12, 23, 10, 0, 0);
    e.currentOccurences = 2;
    EXPECT_EQ(e.defaultSerializedId(), "eventWithIdInterstitialAds");
    EXPECT_EQ(
        e.serializedItem(),
        R"({"lastOccurenceTime":"2026-12-23T10:00:00","isAvailable":false,"currentOccurences":2})");

    SimpleCollectionableObject c;
    c._id = "skull \"1\"";
    c._isCollected = true;
    // The key is plain text rather than JSON, so quotes in the id are kept as they are and not
    // escaped.
    EXPECT_EQ(c.defaultSerializedId(), "collectionableObjectWithIdskull \"1\"");
    EXPECT_EQ(c.serializedItem(), R"({"_isCollected":true})");
}

TEST(Records, LoadingTakesTheSavedFieldsOnlyInAnyOrderIgnoringUnknownMembers) {
    SimpleItem item;
    item.Id = 3;
    item.Price = 250;
    item.Name = "Magic bow";
    // The members arrive in a different order from the one they are written in, and the unknown
    // "bonus" holds a nested list that has to be skipped whole for the members after it to be
    // read.
    ASSERT_TRUE(item.LoadFromSaved(R"({"isEquiped":true,"bonus":[1,2],"level":2,"Quantity":1})"));
    EXPECT_EQ(item.level, 2);
    EXPECT_EQ(item.Quantity, 1);
    EXPECT_TRUE(item.isEquiped);
    EXPECT_EQ(item.Price, 250);
    EXPECT_EQ(item.Name, "Magic bow");
}

TEST(Records, AMissingMemberTakesTheSavedRecordsDefaultNotTheSceneValue) {
    SimpleItem item;
    item.Quantity = 5;  // the scene's value
    ASSERT_TRUE(item.LoadFromSaved(R"({"level":1,"isEquiped":false})"));
    // A text that parses replaces every saved field, so the absent Quantity becomes 0 and the
    // scene's 5 is lost. Compare the unreadable texts below, which leave the record untouched.
    EXPECT_EQ(item.Quantity, 0);

    PlayerManager::SavedPlayerStats stats;
    ASSERT_TRUE(readRecord(R"({"level":4})", "playerStats", stats));
    // Here the defaults are not zero: a record lacking these members gets a threshold of 100 and a
    // luck of 0.1, the values a new profile starts with.
    EXPECT_EQ(stats.xpToLevelUp, 100);
    EXPECT_EQ(stats.luck, 0.1f);
}

TEST(Records, AnAlwaysUnlockedLevelLoadsUnlocked) {
    // Both types load the same text with isUnlocked false. Only ALWAYS_UNLOCKED overrides that
    // flag, while the score is taken from the text either way.
    for (auto type : {SimpleLevel::UNLOCK_TYPE::ALWAYS_UNLOCKED, SimpleLevel::UNLOCK_TYPE::COINS}) {
        SimpleLevel level;
        level.unlockType = type;
        ASSERT_TRUE(level.LoadFromSaved(R"({"Score":2,"isUnlocked":false,"isUnlockable":true})"));
        EXPECT_EQ(level.isUnlocked, type == SimpleLevel::UNLOCK_TYPE::ALWAYS_UNLOCKED);
        EXPECT_EQ(level.Score, 2);
    }
}

TEST(Records, AnUnreadableTextIsNothingSavedWithAWarningNamingTheKey) {
    // The first four texts are broken JSON or have something other than an object at the root; the
    // rest are valid JSON with a member that does not fit its field. The last number is one below
    // the smallest signed 64-bit integer, so it overflows even before being narrowed to an int.
    const char* texts[] = {
        "not json",
        "{\"level\":2",
        "[1,2,3]",
        "\"text\"",
        R"({"level":"2","Quantity":1})",  // wrong type
        R"({"level":2.5})",               // not an integer
        R"({"isEquiped":1})",             // not a bool
        R"({"Quantity":99999999999})",    // out of range
        R"({"Quantity":1e999})",          // past a double's range
        R"({"Quantity":-9223372036854775809})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        SimpleItem item;
        item.Id = 7;
        item.Quantity = 1;
        item.level = 3;
        eng::log::Capture logs;
        EXPECT_FALSE(item.LoadFromSaved(text));
        EXPECT_EQ(item.Quantity, 1);
        // Loading is all or nothing. The second text gives level 2 before it breaks off, yet the
        // item keeps its 3.
        EXPECT_EQ(item.level, 3);
        EXPECT_TRUE(logs.contains("itemWithId7", Level::Warning));
    }
}

// A float past its range was once read as an infinity; now it, like any member of the wrong
// kind, makes the text unreadable and the record keeps its defaults.
TEST(Records, AFloatPastItsRangeOrAWrongKindReadsAsTheDefaultRecord) {
    // 1e39 and -1e300 both fit a double but not a float, whose largest finite value is about
    // 3.4e38, so the range check has to be made against the field's own type.
    struct Row {
        const char* text;
        const char* problem;
    } rows[] = {
        {R"({"level":4,"luck":1e39})", "luck: number 1e+39 is too large"},
        {R"({"level":4,"PV":-1e300})", "PV: number -1e+300 is too large"},
        {R"({"level":4,"playerName":7})", "playerName: expected a string, got 7"},
        {R"({"level":4,"xp":true})", "xp: expected an integer, got true"},
        {R"({"level":4,"Mana":"full"})", "Mana: expected a number, got \"full\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        PlayerManager::SavedPlayerStats stats;
        eng::log::Capture logs;
        EXPECT_FALSE(readRecord(r.text, "playerStats", stats));
        // Every row has a valid level of 4 ahead of the bad member, so a 0 here shows that members
        // already read are discarded too.
        EXPECT_EQ(stats.level, 0);
        EXPECT_EQ(stats.luck, 0.1f);
        EXPECT_EQ(logs.count(Level::Warning), 1);
        EXPECT_TRUE(logs.contains("saved record playerStats is unreadable", Level::Warning));
        EXPECT_TRUE(logs.contains(r.problem, Level::Warning));
    }
}

TEST(Records, AReaderGivenAContextRecordsItsProblemThere) {
    eng::ReadContext ctx("save");
    // With a context passed in, the problem is collected there under the context's name, "save",
    // followed by the member's name. The caller drives the member visit itself and must ask ok()
    // afterwards, since the visit returns nothing.
    RecordReader reader(R"({"level":"4"})", ctx);
    PlayerManager::SavedPlayerStats stats;
    PlayerManager::SavedPlayerStats::members(stats, reader);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(ctx.errors(),
              (std::vector<std::string>{"save: level: expected an integer, got \"4\""}));
    EXPECT_EQ(reader.problem(), ctx.errors()[0]);
}

TEST(Records, ItemResetBringsBackItsStartingState) {
    SimpleItem owned;
    owned.Quantity = 1;
    owned.isEquiped = true;
    // This call remembers the current state for ResetValues, so it has to come before the saved
    // text is loaded. Here it captures level 0, Quantity 1 and equipped, and the reset brings back
    // all three in place of the loaded 3, 0 and false.
    owned.SetDefaultValues();
    owned.LoadFromSaved(R"({"level":3,"Quantity":0,"isEquiped":false})");
    owned.ResetValues();
    EXPECT_EQ(owned.Quantity, 1);
    EXPECT_TRUE(owned.isEquiped);
    EXPECT_EQ(owned.level, 0);

    SimpleItem unowned;
    unowned.SetDefaultValues();
    // An item that starts unowned remembers nothing, and a reset then only clears the quantity and
    // the equipped flag. That is why its loaded level of 2 remains, unlike the owned item's.
    EXPECT_TRUE(unowned.defaultValues.empty());
    unowned.LoadFromSaved(R"({"level":2,"Quantity":1,"isEquiped":true})");
    unowned.ResetValues();
    EXPECT_EQ(unowned.Quantity, 0);
    EXPECT_FALSE(unowned.isEquiped);
    EXPECT_EQ(unowned.level, 2);  // the upgrade level stays
}

TEST(Records, ItemCharacteristics) {
    test::CoreWorld cw;
    auto& gm = cw.world().createObject("GM").addComponent<GameManager>();
    SimpleItem item;
    item.Name = "Arrow";
    // Two entries share the name "Damage"; the first one found supplies both the value and the
    // maximum, so 99 is never returned.
    item.Caracteristics = {{"Damage", 10, 30, true}, {"Damage", 99, 99, true}};
    EXPECT_EQ(item.getCaracteristicValue("Damage", &gm), 10);
    EXPECT_EQ(item.getCaracteristicMaxValue("Damage", &gm), 30);
    eng::log::Capture logs;
    EXPECT_EQ(item.getCaracteristicValue("luckIncrement", &gm), 0);
    EXPECT_EQ(item.getCaracteristicMaxValue("luckIncrement", &gm), 0);
    // Each failed lookup warns once, so the value and the maximum together give two warnings.
    EXPECT_EQ(logs.count(Level::Warning), 2);
    EXPECT_TRUE(
        logs.contains("[Arrow]Caracteristic 'luckIncrement' not found for this item. "
                      "Default value 0 will be returned"));
}

/// Stands in for the inventory on the managers object: records the ids it is asked to equip.
class RecordingInventory : public eng::Component, public IInventoryUse {
public:
    std::vector<int> used;
    void UseItem(int id) override { used.push_back(id); }
    static void describe(eng::TypeInfo<RecordingInventory>&) {}
};

TEST(Records, UsingAnItemFlagsItAndHasTheInventoryEquipItExceptForConsumables) {
    struct Row {
        SimpleItem::ITEM_TYPE type;
        bool equipped;
        std::vector<int> used;
    };
    const Row rows[] = {
        {SimpleItem::ITEM_TYPE::WEAPON, true, {7}},
        {SimpleItem::ITEM_TYPE::AMO, true, {7}},
        {SimpleItem::ITEM_TYPE::GEMS, true, {7}},
        {SimpleItem::ITEM_TYPE::ITEM, false, {}},
    };
    for (const Row& r : rows) {
        test::CoreWorld cw;
        cw.loadWithManagers();
        // The item reaches the inventory through the managers object, so the recorder must be a
        // component of that very object. A new world per row keeps its list of used ids separate.
        auto& inventory = cw.refs().gameObject().addComponent<RecordingInventory>();
        SimpleItem item;
        item.Id = 7;
        item.type = r.type;
        item.UseItem(cw.world());
        EXPECT_EQ(item.isEquiped, r.equipped) << int(r.type);
        EXPECT_EQ(inventory.used, r.used) << int(r.type);
    }
    test::CoreWorld alone;  // no managers object: the flag alone
    SimpleItem item;
    item.UseItem(alone.world());
    EXPECT_TRUE(item.isEquiped);
}

TEST(Records, EventTimesKeepTheWholeSecondAndReadBackInTheFixedForm) {
    SimpleEvent e;
    e.name = "daily";
    e.lastOccurenceTime =
        *platform::makeLocalTime(2026, 2, 3, 4, 5, 6) + platform::Ticks(7'654'321);
    e.isAvailable = true;
    std::string text = e.serializedItem();
    SimpleEvent back;
    back.name = "daily";
    ASSERT_TRUE(back.LoadFromSaved(text));
    EXPECT_EQ(back.lastOccurenceTime, *platform::makeLocalTime(2026, 2, 3, 4, 5, 6));
    EXPECT_TRUE(back.isAvailable);

    eng::log::Capture logs;
    auto before = back.lastOccurenceTime;
    // A time in another layout is still a string, so it does not make the whole record unreadable:
    // the event keeps its earlier time, logs a warning and still takes the 4 occurrences. A member
    // of the wrong JSON type would reject everything.
    ASSERT_TRUE(
        back.LoadFromSaved(R"({"lastOccurenceTime":"03/02/2026 04:05:06","currentOccurences":4})"));
    EXPECT_EQ(back.lastOccurenceTime, before);
    EXPECT_EQ(back.currentOccurences, 4);
    EXPECT_TRUE(logs.contains("eventWithIddaily", Level::Warning));
}

// The smallest possible record, used to test number formatting alone. Self is a template parameter
// so that one member list can serve both a const record being written and a mutable one being
// read.
struct OneFloat {
    float f = 0;
    template <class Self, class V>
    static void members(Self& s, V& v) {
        v("f", s.f);
    }
};

TEST(Records, FloatsAreWrittenShortestAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The text holds the fewest digits that give back the same float, so 0.1f is not spelled out
    // with its double expansion 0.10000000149. Negative zero keeps its sign, and 1e-45 is the
    // smallest positive float.
    for (Case c : {Case{0.1f, R"({"f":0.1})"}, Case{100.0f, R"({"f":100})"},
                   Case{-0.0f, R"({"f":-0})"}, Case{1e-45f, R"({"f":1e-45})"}})
        EXPECT_EQ(writeRecord(OneFloat{c.value}), c.text);
    eng::Random random(5);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach tiny, huge and subnormal values that an even spread over a
        // range would rarely hit. Infinities and NaN are skipped because JSON has no number for
        // them.
        float f = std::bit_cast<float>(random.next());
        if (!std::isfinite(f)) continue;
        // Starting from 12345 makes a read that leaves the field alone show up in the comparison.
        OneFloat back{12345};
        ASSERT_TRUE(readRecord(writeRecord(OneFloat{f}), "f", back));
        // Bits are compared instead of values because -0 == 0 would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.f), std::bit_cast<std::uint32_t>(f))
            << writeRecord(OneFloat{f});
    }
}

}  // namespace
}  // namespace fm
