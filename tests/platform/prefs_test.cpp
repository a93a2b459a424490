// The preference store contract, in memory and on SQLite, plus what only the file store does.
#include "base/log.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;
using namespace fm::platform;

namespace {

fs::path freshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("fm_prefs_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Prefs>(const fs::path&)> make;
};

class PrefsContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        dir = freshDir(GetParam().name);
        prefs = GetParam().make(dir / "prefs.sqlite3");
    }
    fs::path dir;
    std::unique_ptr<Prefs> prefs;
};

TEST_P(PrefsContract, TypedValuesReadBackAndOtherKindsReadAsTheFallback) {
    prefs->setInt("i", -42);
    prefs->setFloat("f", 0.1f);
    prefs->setString("s", "h\xC3\xA9llo");
    EXPECT_EQ(prefs->getInt("i", 0), -42);
    EXPECT_EQ(prefs->getFloat("f", 0), 0.1f);
    EXPECT_EQ(prefs->getString("s", ""), "h\xC3\xA9llo");
    // A key holding another kind reads as the caller's fallback, as an absent key does.
    EXPECT_EQ(prefs->getInt("s", 7), 7);
    EXPECT_EQ(prefs->getString("i", "x"), "x");
    EXPECT_EQ(prefs->getFloat("absent", 2.5f), 2.5f);
    EXPECT_TRUE(prefs->hasKey("f"));
    EXPECT_FALSE(prefs->hasKey("absent"));
}

TEST_P(PrefsContract, AWriteReplacesTheValueAndItsKind) {
    prefs->setInt("k", 1);
    prefs->setString("k", "now a text");
    EXPECT_EQ(prefs->getString("k", ""), "now a text");
    EXPECT_EQ(prefs->getInt("k", -1), -1);
}

TEST_P(PrefsContract, KeysAreCaseSensitiveAndStoredLiterally) {
    const std::string nasty = "x'); DROP TABLE prefs; --";
    prefs->setInt(nasty, 3);
    prefs->setInt("Coins", 1);
    prefs->setInt("coins", 2);
    EXPECT_EQ(prefs->getInt(nasty, 0), 3);
    EXPECT_EQ(prefs->getInt("Coins", 0), 1);
    EXPECT_EQ(prefs->getInt("coins", 0), 2);
}

TEST_P(PrefsContract, RemoveRemoveAllAndListing) {
    prefs->setInt("b", 2);
    prefs->setInt("a", 1);
    prefs->setString("c", "3");
    prefs->remove("b");
    prefs->remove("never there");
    auto all = prefs->entries();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[1].key, "c");
    EXPECT_EQ(std::get<std::string>(all[1].value), "3");
    prefs->removeAll();
    EXPECT_TRUE(prefs->entries().empty());
}

TEST_P(PrefsContract, ABatchWritesEveryEntry) {
    std::vector<PrefEntry> batch{{"v", 5}, {"v_check", std::string("d")}, {"v_salt", 2}};
    prefs->set(batch);
    EXPECT_EQ(prefs->getInt("v", 0), 5);
    EXPECT_EQ(prefs->getString("v_check", ""), "d");
    EXPECT_EQ(prefs->getInt("v_salt", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsContract,
    ::testing::Values(
        StoreKind{"memory", [](const fs::path&) { return std::make_unique<MemoryPrefs>(); }},
        StoreKind{"sqlite", [](const fs::path& f) { return std::make_unique<SqlitePrefs>(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefs, OpensOnFirstUseAndKeepsValuesAcrossRuns) {
    fs::path dir = freshDir("reopen");
    fs::path file = dir / "sub" / "prefs.sqlite3";
    {
        SqlitePrefs prefs(file);
        EXPECT_FALSE(fs::exists(file));  // nothing touched before the first use
        prefs.setFloat("f", 1.0f / 3.0f);
        prefs.setInt("i", 9);
    }
    SqlitePrefs again(file);
    EXPECT_EQ(again.getFloat("f", 0), 1.0f / 3.0f);
    EXPECT_EQ(again.getInt("i", 0), 9);
    EXPECT_FALSE(again.inMemory());
}

TEST(SqlitePrefs, UsesWriteAheadLogging) {
    fs::path file = freshDir("wal") / "prefs.sqlite3";
    {
        SqlitePrefs prefs(file);
        prefs.setInt("i", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(SqlitePrefs, AnUnusableFileIsMovedAsideAndAnEmptyStoreIsUsed) {
    struct Case {
        const char* name;
        std::string content;
    };
    for (const Case& c : {Case{"garbage", std::string(4096, 'x')},
                          Case{"truncated header", std::string("SQLite format 3\0\x10", 18)}}) {
        SCOPED_TRACE(c.name);
        fs::path dir = freshDir("corrupt");
        fs::path file = dir / "prefs.sqlite3";
        std::ofstream(file, std::ios::binary) << c.content;
        eng::log::Capture logs;
        SqlitePrefs prefs(file);
        EXPECT_EQ(prefs.getInt("Coins", -1), -1);
        prefs.setInt("Coins", 4);
        EXPECT_EQ(prefs.getInt("Coins", 0), 4);
        EXPECT_FALSE(prefs.inMemory());
        EXPECT_TRUE(logs.contains(file.string(), eng::log::Level::Error));
        int asideFiles = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
                ++asideFiles;
                EXPECT_TRUE(logs.contains(e.path().string()));
            }
        EXPECT_EQ(asideFiles, 1);
    }
}

TEST(SqlitePrefs, FallsBackToMemoryWhenNoFileCanBeMade) {
    fs::path dir = freshDir("blocked");
    fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    eng::log::Capture logs;
    SqlitePrefs prefs(blocker / "prefs.sqlite3");  // its folder cannot exist
    prefs.setInt("a", 1);
    EXPECT_EQ(prefs.getInt("a", 0), 1);
    EXPECT_TRUE(prefs.inMemory());
    EXPECT_TRUE(logs.contains("in memory", eng::log::Level::Error));
}

}  // namespace
