// Saved values and their integrity records: layout, digest input, and every way a check fails.
#include "base/log.h"
#include "base/random.h"
#include "core/SaveIntegrity.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/memory_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace fm {
namespace {

using eng::log::Level;

// Checks the store that puts a digest and a salt index beside each saved value and verifies both
// when the value is read. The fixture keeps the preferences within reach, so a test can save
// through the store, change the raw entries underneath it and read again. A value that fails the
// check gives way to the caller's default. The digest covers the key, the kind, the private text,
// the chosen salt and the value's text, and the fixture rebuilds it independently for comparison.
class Integrity : public ::testing::Test {
protected:
    SaverKeys keys{"PrivateText0123456789ab",
                   {"salt0aaaaaa", "salt1bbbbb", "salt2cccccc", "salt3dddddd", "salt4eeeeee"}};
    platform::MemoryPrefs prefs;
    platform::Md5 md5;
    eng::Random random{7};
    // Members are initialised in declaration order, so the store has to stay below the four
    // members it is built from.
    SaveIntegrity store{prefs, keys, md5, random};

    /// The digest the store should have written for key K, type T and value text V.
    std::string expectedDigest(const std::string& k, const std::string& t, const std::string& v) {
        // A missing index reads as -1, which turns into a huge unsigned number, and at() then
        // throws instead of hashing with some wrong salt.
        auto salt = static_cast<std::size_t>(prefs.getInt(k + "_used_key", -1));
        return md5.hex(k + "_" + t + "_" + keys.privateKey + "_" + keys.keys.at(salt) + "_" + v);
    }
};

TEST_F(Integrity, EachSaveWritesTheValueItsDigestAndItsSalt) {
    store.saveInt("Coins", -7);
    store.saveFloat("Volume", 0.25f);
    store.saveString("playerStats", "{\"level\":2}");
    EXPECT_EQ(prefs.getInt("Coins", 0), -7);
    EXPECT_EQ(prefs.getFloat("Volume", 0), 0.25f);
    EXPECT_EQ(prefs.getString("Coins_encryption_check", ""), expectedDigest("Coins", "int", "-7"));
    // Floats are hashed by their thousandths.
    EXPECT_EQ(prefs.getString("Volume_encryption_check", ""),
              expectedDigest("Volume", "float", "250"));
    EXPECT_EQ(prefs.getString("playerStats_encryption_check", ""),
              expectedDigest("playerStats", "string", "{\"level\":2}"));
    EXPECT_EQ(store.getInt("Coins", 0), -7);
    EXPECT_EQ(store.getFloat("Volume", 0), 0.25f);
    EXPECT_EQ(store.getString("playerStats", ""), "{\"level\":2}");
}

TEST_F(Integrity, FloatValueTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // The text is the value in thousandths as a whole number. -0.0005 is half a thousandth below
    // zero and becomes -1, so it is not cut towards zero, and 1e30 is held at the largest signed
    // 64-bit integer instead of overflowing.
    for (Case c : {Case{0.5f, "500"}, Case{0.25f, "250"}, Case{-0.0005f, "-1"}, Case{0.0f, "0"},
                   Case{-2.5f, "-2500"}, Case{1e30f, "9223372036854775807"}})
        EXPECT_EQ(SaveIntegrity::floatValueText(c.value), c.text) << c.value;
}

TEST_F(Integrity, EveryBrokenRecordReadsAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void(platform::Prefs&)> damage;
        bool warns;
    };
    // The last column tells whether the failure is logged. A key without a check entry counts as
    // not saved and gives the default silently; a check entry that is present but does not fit
    // gives a warning. With five salts the valid indices are 0 to 4, so 5 is the first one too
    // high.
    const Case cases[] = {
        {"value edited", [](platform::Prefs& p) { p.setInt("Coins", 8); }, true},
        {"digest edited", [](platform::Prefs& p) { p.setString("Coins_encryption_check", "00"); },
         true},
        {"digest of another kind",
         [](platform::Prefs& p) { p.setInt("Coins_encryption_check", 1); }, true},
        {"check entry deleted", [](platform::Prefs& p) { p.remove("Coins_encryption_check"); },
         false},
        {"salt index too high", [](platform::Prefs& p) { p.setInt("Coins_used_key", 5); }, true},
        {"salt index negative", [](platform::Prefs& p) { p.setInt("Coins_used_key", -1); }, true},
        {"value of another kind", [](platform::Prefs& p) { p.setString("Coins", "7"); }, true},
        {"never saved", [](platform::Prefs& p) { p.removeAll(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving again rewrites the value, digest and salt index, which undoes the damage done by
        // the previous row.
        store.saveInt("Coins", 7);
        c.damage(prefs);
        eng::log::Capture logs;
        // The default 123 differs from both the saved 7 and the edited 8, so neither can be
        // mistaken for it.
        EXPECT_EQ(store.getInt("Coins", 123), 123);
        EXPECT_EQ(logs.contains("Check encryption failed for Coins", Level::Warning), c.warns);
        // Only the key name is logged, never a digest or the private text.
        EXPECT_FALSE(logs.contains(keys.privateKey));
    }
}

TEST_F(Integrity, AFloatMovedWithinItsThousandthStillVerifies) {
    store.saveFloat("f", 0.25f);
    // 0.2504 still counts as 250 thousandths and matches the digest of 0.25, and the read returns
    // the stored 0.2504. 0.2511 counts as 251, so the digest no longer fits and the default comes
    // back.
    prefs.setFloat("f", 0.2504f);
    EXPECT_EQ(store.getFloat("f", -1), 0.2504f);
    prefs.setFloat("f", 0.2511f);
    EXPECT_EQ(store.getFloat("f", -1), -1);
}

TEST_F(Integrity, BoolsAreIntsAndOnlyOneReadsTrue) {
    store.saveInt("AudioMute", 1);
    EXPECT_TRUE(store.getBool("AudioMute", false));
    EXPECT_EQ(store.getInt("AudioMute", 0), 1);
    store.saveInt("AudioMute", 2);
    // The stored 2 verifies, so the false comes from the value itself; a failed check would have
    // returned the default, true.
    EXPECT_FALSE(store.getBool("AudioMute", true));
    prefs.setInt("AudioMute", 1);  // tampered: the default comes back
    EXPECT_TRUE(store.getBool("AudioMute", true));
}

TEST_F(Integrity, ResavingDrawsAFreshSaltAndStillVerifies) {
    std::set<int> salts;
    for (int i = 0; i < 40; ++i) {
        store.saveInt("Coins", 5);
        salts.insert(prefs.getInt("Coins_used_key", -1));
        // Reading back after every save shows that the digest and the salt index are replaced
        // together, since a new digest beside an old index would fail.
        ASSERT_EQ(store.getInt("Coins", 0), 5);
    }
    // Forty draws from a seeded generator are enough to meet all five salts, which also shows that
    // no index outside 0 to 4 is written.
    EXPECT_EQ(salts, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace fm
