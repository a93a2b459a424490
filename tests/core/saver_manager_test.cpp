// SaverManager in a scene: the saving switch, the reset, and readers that come before it.
#include "base/log.h"
#include "base/random.h"
#include "core/SaveIntegrity.h"
#include "core_world.h"
#include "engine/scene/world.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fm::test {
namespace {

// Compares three views of the saved data after each operation: what the saver's getters return,
// what the preference store holds, and what the in-memory maps such as _intValues keep. The
// getters follow the store, so a map entry can outlive its value. Managers have to be loaded
// before cw.saver() is used; the test without keys builds its world by hand instead, because it
// needs a store filled beforehand.
TEST(SaverManager, WithSavingOffNothingIsWrittenButSavedValuesStillRead) {
    CoreWorld cw;
    cw.loadWithManagers();
    cw.saver().saveIntParameter("Coins", 3);
    // The first save ran with the switch still on, so store and map both hold 3. The 5 saved below
    // must reach neither, which is why the read still gives 3.
    cw.saver().saveProgression = false;
    cw.saver().saveIntParameter("Coins", 5);
    cw.saver().saveFloatParameter("f", 1.5f);
    cw.saver().saveStringParameter("s", "x");
    cw.saver().saveBoolParameter("b", true);
    EXPECT_EQ(cw.saver().getIntParameter("Coins", 0), 3);
    EXPECT_FALSE(cw.prefs->hasKey("f") || cw.prefs->hasKey("s") || cw.prefs->hasKey("b"));
    EXPECT_EQ(cw.saver()._intValues.at("Coins"), 3);
    EXPECT_TRUE(cw.saver()._floatValues.empty());
    EXPECT_TRUE(cw.saver()._stringValues.empty());
}

TEST(SaverManager, ResetAllEmptiesTheStoreButKeepsTheMirrors) {
    CoreWorld cw;
    cw.loadWithManagers();
    cw.saver().saveIntParameter("Coins", 3);
    cw.saver().saveFloatParameter("Volume", 0.5f);
    cw.saver().saveStringParameter("levelWithId1", "{}");
    // Written past the saver, to show that resetAll clears the whole store and not just the keys
    // the saver wrote itself.
    cw.prefs->setInt("OtherSubsystemKey", 1);
    eng::log::Capture logs;
    cw.saver().resetAll();
    EXPECT_TRUE(cw.prefs->entries().empty());
    EXPECT_EQ(cw.saver().getIntParameter("Coins", -1), -1);
    EXPECT_EQ(cw.saver().getFloatParameter("Volume", -1), -1);
    EXPECT_EQ(cw.saver().getStringParameter("levelWithId1"), "");
    // The Coins entry is still in the map although the getter above fell back to -1, so a read
    // can't have been answered from the map.
    EXPECT_EQ(cw.saver()._intValues.size(), 1u);
    EXPECT_TRUE(logs.contains("Delete all saved data", eng::log::Level::Info));
}

TEST(SaverManager, ClassWideDigestAndIntegrityOperations) {
    EXPECT_EQ(SaverManager::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    CoreWorld cw;
    cw.loadWithManagers();
    // Stored directly, so nothing vouches for the value yet and the first check fails even though
    // key and text match.
    cw.prefs->setString("Name", "Robin");
    EXPECT_FALSE(cw.saver().CheckEncryption("Name", "string", "Robin"));
    cw.saver().SaveEncryption("Name", "string", "Robin");
    EXPECT_TRUE(cw.saver().CheckEncryption("Name", "string", "Robin"));
    EXPECT_EQ(cw.saver().getStringParameter("Name"), "Robin");
    // The type name is part of what is checked: the same key and value pass as "string" and fail
    // as "int".
    EXPECT_FALSE(cw.saver().CheckEncryption("Name", "int", "Robin"));
}

TEST(SaverManager, WithoutUsableSaverKeysNothingIsWrittenOrWipedAndNothingWarns) {
    // The store holds progress saved with the right settings; this run has none.
    auto store = std::make_unique<platform::MemoryPrefs>();
    platform::Md5 md5;
    eng::Random random;
    SaverKeys right = loadSaverKeys(std::filesystem::path(FM_TEST_DATA_DIR) / "settings.json");
    SaveIntegrity(*store, right, md5, random).saveInt("Coins", 21);
    // Taken before the store is moved into the config; it stays usable because the world's
    // CoreServices owns the store from then on.
    platform::Prefs* prefs = store.get();
    eng::test::TestWorld tw([](eng::TypeRegistry& t) { registerCoreTypes(t); });
    CoreServices::Config c;
    c.prefs = std::move(store);
    tw.world().addSubsystem(std::make_unique<CoreServices>(std::move(c)));
    tw.loadScene("MainScene", R"({"objects": [{"template": "Managers"}]})");
    eng::log::Capture logs;
    tw.step();
    SaverManager& saver = *ManagersRefs::instance(tw.world())->saverManager;
    saver.saveIntParameter("Coins", 5);
    saver.saveFloatParameter("Volume", 0.5f);
    saver.saveStringParameter("playerStats", "{}");
    saver.saveBoolParameter("AudioMute", true);
    saver.SaveEncryption("Coins", "int", "5");
    saver.resetAll();
    EXPECT_EQ(saver.getIntParameter("Coins", -1), -1);
    EXPECT_FALSE(saver.CheckEncryption("Coins", "int", "21"));
    EXPECT_FALSE(logs.contains("Check encryption failed"));
    // These are the entries left by the one save of Coins above. More would mean a write got
    // through, fewer that resetAll wiped something.
    EXPECT_EQ(prefs->entries().size(), 3u);
    EXPECT_EQ(SaveIntegrity(*prefs, right, md5, random).getInt("Coins", -1), 21);
}

/// Reads the purse from its awake, before the store component has been created.
class EarlyReader : public eng::Component {
public:
    // Three outcomes stay apart: -1 means awake never ran, -2 that it ran and found no value, 21
    // that it read the saved one.
    int coinsRead = -1;
    void awake() override {
        coinsRead = ManagersRefs::instance(world())->saverManager->getIntParameter("Coins", -2);
    }
    static void describe(eng::TypeInfo<EarlyReader>& t) { t.priority(-2000); }
};

TEST(SaverManager, AReaderCreatedFirstReadsTheValueSavedOnDisk) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("fm_early_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = dir / "prefs.sqlite3";
    {
        // This world ends with the inner scope, before the second one opens the same file, so the
        // 21 can only come from disk.
        CoreWorld first(platform::SystemLanguage::English, {},
                        std::make_unique<platform::SqlitePrefs>(file));
        first.loadWithManagers();
        first.game().AddCoins(21);
    }
    auto registerReader = [](eng::TypeRegistry& t) { t.add<EarlyReader>("EarlyReader"); };
    CoreWorld second(platform::SystemLanguage::English, registerReader,
                     std::make_unique<platform::SqlitePrefs>(file));
    second.loadWithManagers("{}", R"({"name": "Reader", "components": {"EarlyReader": {}}})");
    EarlyReader* reader = second.tw.find("Reader")->getComponent<EarlyReader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->coinsRead, 21);
    EXPECT_EQ(second.game().coins, 21);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fm::test
