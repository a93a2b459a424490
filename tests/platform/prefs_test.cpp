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
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace fm::platform;

namespace {

// The process id in the name keeps two test runs at the same time apart, and remove_all clears
// what an earlier call with the same name left. A second call therefore wipes the first one's
// files, so tests that need two folders at once must use two names.
fs::path freshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("fm_prefs_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One store implementation under the contract. The name labels the test instance and its folder;
// make is given the path a file store should use, which the memory store ignores.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Prefs>(const fs::path&)> make;
};

// Each test on this fixture runs once per StoreKind listed below and sees the store only through
// the Prefs interface, so a rule written here binds every implementation. What needs a file on
// disk belongs in the SqlitePrefs tests instead.
class PrefsContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Runs before each test body. The tests of one kind share a folder name, so without the wipe
    // in freshDir the SQLite store would start with the keys of the test before.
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
    // Compared exactly on purpose: 0.1f is not quite a tenth, so a store that rounded the value on
    // its way through would fail here.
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
    // The second write uses another kind under the same key. If values were kept apart by kind,
    // getInt would still find the old 1 instead of the fallback -1.
    prefs->setString("k", "now a text");
    EXPECT_EQ(prefs->getString("k", ""), "now a text");
    EXPECT_EQ(prefs->getInt("k", -1), -1);
}

TEST_P(PrefsContract, KeysAreCaseSensitiveAndStoredLiterally) {
    // Pasted into SQL text, the quote would end the literal and the rest would run as a statement
    // of its own. Reading 3 back shows that the key is treated as plain data.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    prefs->setInt(nasty, 3);
    // With a key comparison that ignores case, the second write would replace the first and both
    // reads would give 2.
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
    // Removing an absent key has to be harmless and leave the other entries alone.
    prefs->remove("never there");
    auto all = prefs->entries();
    ASSERT_EQ(all.size(), 2u);
    // Written as b, a, c and listed as a, c: the listing follows the keys, not the order of
    // writing.
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[1].key, "c");
    EXPECT_EQ(std::get<std::string>(all[1].value), "3");
    prefs->removeAll();
    EXPECT_TRUE(prefs->entries().empty());
}

TEST_P(PrefsContract, ABatchWritesEveryEntry) {
    // Mixes ints and a text in one call; each entry must land under its own key with its own kind.
    std::vector<PrefEntry> batch{{"v", 5}, {"v_check", std::string("d")}, {"v_salt", 2}};
    prefs->set(batch);
    EXPECT_EQ(prefs->getInt("v", 0), 5);
    EXPECT_EQ(prefs->getString("v_check", ""), "d");
    EXPECT_EQ(prefs->getInt("v_salt", 0), 2);
}

// A new implementation joins the contract by adding a row here. The last lambda turns the kind's
// name into the test's suffix, so names must be unique and made of characters GoogleTest accepts
// in a test name.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsContract,
    ::testing::Values(
        StoreKind{"memory", [](const fs::path&) { return std::make_unique<MemoryPrefs>(); }},
        StoreKind{"sqlite", [](const fs::path& f) { return std::make_unique<SqlitePrefs>(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefs, OpensOnFirstUseAndKeepsValuesAcrossRuns) {
    fs::path dir = freshDir("reopen");
    // The folder "sub" does not exist yet, so the store has to create it before it can open the
    // file.
    fs::path file = dir / "sub" / "prefs.sqlite3";
    {
        // The scope destroys the first store before the second one opens the file, which plays the
        // part of quitting and starting again.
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
    // Asked through a plain SQLite connection and not through the store. Write-ahead mode is
    // recorded in the database file and outlasts the connection that set it, which is why a fresh
    // connection can report it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // Finalize comes before close, because sqlite3_close refuses with a busy error while a
    // statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

/// A second connection to a store file, as another program would hold it.
class OtherConnection {
public:
    // Opening alone takes no lock on the store; holding it begins with the statements run through
    // exec.
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherConnection() { release(); }
    // A failed statement fails the test with SQLite's own message. That message is allocated by
    // SQLite and must go back through sqlite3_free, which accepts null when there was no error.
    void exec(const char* sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }
    // Closing the connection rolls back its open transaction and drops its locks. Setting db_ to
    // null lets the destructor call this again after a test has released early, since
    // sqlite3_close does nothing with null.
    void release() {
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

/// The names in a folder, to show that nothing was moved, created or removed.
std::set<std::string> namesIn(const fs::path& dir) {
    // A set makes two listings comparable, because a directory iterator promises no order.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// The store used for writing is destroyed on return, so the caller gets a file that this helper no
// longer has open.
fs::path storeWithCoins(const std::string& name, int coins) {
    fs::path file = freshDir(name) / "prefs.sqlite3";
    SqlitePrefs prefs(file);
    prefs.setInt("Coins", coins);
    return file;
}

/// Ways another program holds a store so that even reading it has to wait.
struct Hold {
    const char* name;
    void (*take)(OtherConnection&);
};
const Hold kHolds[] = {
    {"rollback journal, exclusive transaction",
     [](OtherConnection& c) {
         // The store is created in write-ahead mode, where readers carry on beside an exclusive
         // transaction. Only after the switch to a rollback journal does BEGIN EXCLUSIVE shut
         // readers out too.
         c.exec("PRAGMA journal_mode=DELETE");
         c.exec("BEGIN EXCLUSIVE");
     }},
    {"write-ahead log, exclusive locking mode",
     [](OtherConnection& c) {
         // In write-ahead mode BEGIN EXCLUSIVE would still let others read. Exclusive locking
         // mode, set before this connection first touches the database, makes it keep the file to
         // itself.
         c.exec("PRAGMA locking_mode=EXCLUSIVE");
         c.exec("BEGIN EXCLUSIVE");
         // Writes the rows without changing their content, so the stored coins stay 21 whatever
         // becomes of the transaction.
         c.exec("UPDATE prefs SET kind = kind");
     }},
};

TEST(SqlitePrefs, AStoreHeldByAnotherProgramIsWaitedForThenOpened) {
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        fs::path file = storeWithCoins("held", 21);
        auto before = namesIn(file.parent_path());
        OtherConnection other(file);
        hold.take(other);
        {
            eng::log::Capture logs;
            // The other program lets go while the store waits, as it would after a moment.
            SqlitePrefs prefs(file, {.onWait = [&] { other.release(); }});
            // The store opens on first use, so the wait, the call to onWait and the successful
            // retry all happen inside this read.
            EXPECT_EQ(prefs.getInt("Coins", -1), 21);
            EXPECT_EQ(prefs.status().state, StoreState::Open);
            EXPECT_FALSE(prefs.inMemory());
            EXPECT_TRUE(logs.contains("waiting", eng::log::Level::Warning));
            EXPECT_EQ(logs.count(eng::log::Level::Error), 0);
            prefs.setInt("Coins", 22);
        }
        // Both stores and the other connection are finished by now, so SQLite's side files are
        // gone and the listing can equal the one taken at the start. A copy moved aside would show
        // up as an extra name.
        EXPECT_EQ(namesIn(file.parent_path()), before);
        // A new store reads the file again: 22 means that the write after the wait reached the
        // disk and not just memory.
        EXPECT_EQ(SqlitePrefs(file).getInt("Coins", -1), 22);
    }
}

TEST(SqlitePrefs, AStoreStillHeldAfterTheTimeoutIsLeftInPlaceAndTheRunKeepsToMemory) {
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        fs::path file = storeWithCoins("stillheld", 21);
        {
            OtherConnection other(file);
            hold.take(other);
            eng::log::Capture logs;
            // Nothing lets go of the file this time, so the wait has to run out; 20 ms keeps that
            // short.
            SqlitePrefs prefs(file, {.busyTimeout = std::chrono::milliseconds(20)});
            // This write lands in memory. It reads back as 5 during this run, while the store
            // opened after the hold still finds 21 in the file.
            prefs.setInt("Coins", 5);
            EXPECT_EQ(prefs.getInt("Coins", -1), 5);
            EXPECT_TRUE(prefs.inMemory());
            EXPECT_EQ(prefs.status().state, StoreState::Busy);
            EXPECT_EQ(logs.count(eng::log::Level::Error), 1);
            EXPECT_TRUE(
                logs.contains(file.string() + ": database is locked", eng::log::Level::Error));
            for (const std::string& name : namesIn(file.parent_path()))
                EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
        }
        SqlitePrefs later(file);
        EXPECT_EQ(later.getInt("Coins", -1), 21);
    }
}

TEST(SqlitePrefs, OnlyAFileSQLiteCallsDamagedIsMovedAside) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The first content never had a SQLite header, the second has one that stops too soon. Its
    // length is given because the text contains a zero byte, where a plain C string would end: 16
    // bytes of signature, then 0x10, then the literal's closing zero make 18.
    for (const Case& c : {Case{"garbage", std::string(4096, 'x')},
                          Case{"truncated header", std::string("SQLite format 3\0\x10", 18)}}) {
        SCOPED_TRACE(c.name);
        fs::path dir = freshDir("corrupt");
        fs::path file = dir / "prefs.sqlite3";
        std::ofstream(file, std::ios::binary) << c.content;
        eng::log::Capture logs;
        SqlitePrefs prefs(file);
        // The fallback comes back because nothing is rescued from the damaged file; the following
        // write goes to a new file in its place.
        EXPECT_EQ(prefs.getInt("Coins", -1), -1);
        prefs.setInt("Coins", 4);
        EXPECT_EQ(prefs.getInt("Coins", 0), 4);
        EXPECT_FALSE(prefs.inMemory());
        // The state still says Damaged although the new file works, so a caller can learn
        // afterwards that the old values were lost.
        EXPECT_EQ(prefs.status().state, StoreState::Damaged);
        EXPECT_EQ(logs.count(eng::log::Level::Error), 1);
        int asideFiles = 0;
        // The part of the name after "corrupt-" is left open, so matches are counted. There must
        // be exactly one, and the log must name both the store and the place it was moved to.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
                ++asideFiles;
                EXPECT_TRUE(logs.contains(file.string()));
                EXPECT_TRUE(logs.contains(e.path().string()));
            }
        EXPECT_EQ(asideFiles, 1);
    }
}

TEST(SqlitePrefs, AFileThatCannotBeOpenedIsLeftInPlaceAndTheRunKeepsToMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;  // gives the store's path
    };
    const Case cases[] = {
        {"a folder in the store's place",
         [](const fs::path& dir) {
             // A folder cannot be opened as a database. Unlike a damaged file it must not be moved
             // aside.
             fs::create_directories(dir / "prefs.sqlite3" / "keep");
             return dir / "prefs.sqlite3";
         }},
        {"the save folder is a file",
         [](const fs::path& dir) {
             // With a plain file as its parent, the store's folder can be neither found nor
             // created.
             std::ofstream(dir / "file") << "not a folder";
             return dir / "file" / "prefs.sqlite3";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = freshDir("unusable");
        fs::path file = c.make(dir);
        auto before = namesIn(dir);
        eng::log::Capture logs;
        SqlitePrefs prefs(file);
        prefs.setInt("a", 1);
        EXPECT_EQ(prefs.getInt("a", 0), 1);
        EXPECT_TRUE(prefs.inMemory());
        EXPECT_EQ(prefs.status().state, StoreState::Unusable);
        EXPECT_EQ(logs.count(eng::log::Level::Error), 1);
        EXPECT_TRUE(logs.contains(file.string(), eng::log::Level::Error));
        EXPECT_TRUE(logs.contains("in memory", eng::log::Level::Error));
        EXPECT_EQ(namesIn(dir), before);
    }
}

TEST(SqlitePrefs, ProgramsStartedTogetherOnANewFolderAllUseTheOneFile) {
    // A store that took a busy open for damage moved the file aside in about one round of ten.
    constexpr int kRounds = 20, kPrograms = 4;
    for (int round = 0; round < kRounds; ++round) {
        fs::path dir = freshDir("together");
        fs::path file = dir / "prefs.sqlite3";
        // The pipe is a starting gate. Nobody writes to it: a read on gate[0] blocks until every
        // copy of the write end gate[1] is closed, then returns with end of file.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kPrograms; ++i) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Fork gave the child its own copy of the write end. Left open, it would keep the
                // gate shut for this child and for its siblings.
                close(gate[1]);
                char c;
                (void)!read(gate[0], &c, 1);  // returns when the parent opens the gate
                eng::log::setConsoleEnabled(false);
                SqlitePrefs prefs(file);
                prefs.setInt("program" + std::to_string(i), i);
                // _exit skips the test framework's shutdown inherited from the parent. It also
                // skips the destructor of prefs, so the value must already be in the file. The
                // exit code is all the parent hears.
                _exit(prefs.status().state == StoreState::Open && !prefs.inMemory() ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);  // every child starts at once
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            // WIFEXITED is tested first because a child ended by a signal has no exit code to
            // read.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        EXPECT_EQ(namesIn(dir).count("prefs.sqlite3"), 1u);
        SqlitePrefs prefs(file);
        // The programs wrote different keys, program0 to program3, so four entries in this file
        // mean that no write ended in memory or in a file moved aside.
        EXPECT_EQ(prefs.entries().size(), std::size_t(kPrograms)) << "round " << round;
    }
}

TEST(SqlitePrefs, ReadOnlyInspectionNeverCreatesMovesOrWritesAnything) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        StoreState state;
        int coins;
    };
    // An absent file, an empty one and a database without the table all count as Missing; only
    // unreadable content counts as Damaged. The -1 is the fallback passed to getInt, meaning that
    // no value was found.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, StoreState::Missing, -1},
        {"damaged",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
         StoreState::Damaged, -1},
        {"healthy", [](const fs::path& f) { SqlitePrefs(f).setInt("Coins", 21); }, StoreState::Open,
         21},
        // A first run killed before it made its table leaves one of these: no progress yet.
        {"empty file", [](const fs::path& f) { std::ofstream{f}; }, StoreState::Missing, -1},
        {"no table yet",
         [](const fs::path& f) { OtherConnection(f).exec("PRAGMA journal_mode=WAL"); },
         StoreState::Missing, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = freshDir("readonly");
        fs::path file = dir / "prefs.sqlite3";
        c.make(file);
        // Taken after make, so the case's own files belong to the starting state.
        auto before = namesIn(dir);
        SqlitePrefs prefs(file, {.readOnly = true});
        EXPECT_EQ(prefs.getInt("Coins", -1), c.coins);
        EXPECT_EQ(prefs.status().state, c.state);
        // Read-only mode does not switch to memory, not even for a damaged file, where a normal
        // store would start afresh.
        EXPECT_FALSE(prefs.inMemory());
        EXPECT_EQ(namesIn(dir), before);
    }
}

TEST(SqlitePrefs, ReadOnlyInspectionReadsBesideAWriter) {
    fs::path file = storeWithCoins("beside", 21);
    // This store stays open during the inspection, as it would beside a running game.
    SqlitePrefs game(file);
    game.setInt("Coins", 22);
    OtherConnection writer(file);
    // Takes the write lock and holds it with nothing committed. Write-ahead mode lets readers go
    // on with the last commit, so the inspection must see 22 and not 30.
    writer.exec("BEGIN IMMEDIATE");
    writer.exec("UPDATE prefs SET value = 30 WHERE key = 'Coins'");
    SqlitePrefs inspect(file, {.readOnly = true, .busyTimeout = std::chrono::milliseconds(20)});
    EXPECT_EQ(inspect.getInt("Coins", -1), 22);  // the last committed value
    EXPECT_EQ(inspect.status().state, StoreState::Open);
}

TEST(SqlitePrefs, RowsThatCannotBeReadAreListedWithWhy) {
    fs::path file = storeWithCoins("rows", 21);
    {
        OtherConnection other(file);
        // The columns are key, kind and value, with kind 0 for int, 1 for float and 2 for string.
        // Each row breaks one rule: 9999999999, for instance, is an integer but lies above
        // 2147483647, the largest 32-bit int.
        other.exec(
            "INSERT INTO prefs VALUES ('bigint', 0, 9999999999), ('intText', 0, 'x'), "
            "('kind7', 7, 1), ('strInt', 2, 5), ('floatText', 1, 'y'), ('kindText', 'z', 1)");
    }
    SqlitePrefs prefs(file);
    struct Expected {
        const char* key;
        const char* problem;
    };
    // Compared by index, so this list must stay in key order. Capitals sort before small letters
    // in byte order, which puts Coins first.
    const Expected expected[] = {{"Coins", ""},
                                 {"bigint", "does not fit an int"},
                                 {"floatText", "a float entry holds no number"},
                                 {"intText", "an int entry holds no integer"},
                                 {"kind7", "unknown kind 7"},
                                 {"kindText", "the kind is not a number"},
                                 {"strInt", "a string entry holds no text"}};
    auto rows = prefs.rows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_NE(rows[i].problem.find(expected[i].problem), std::string::npos) << rows[i].problem;
        // A row carries either a value or a problem, never both and never neither.
        EXPECT_EQ(rows[i].value.has_value(), rows[i].problem.empty());
        // Index 0 is Coins, the one good row. For the others a plain get must behave as if the key
        // were absent.
        if (i > 0) {
            EXPECT_FALSE(prefs.get(expected[i].key).has_value());
        }
    }
    // Of the seven rows, entries gives only the one that can be read.
    EXPECT_EQ(prefs.entries().size(), 1u);
}

}  // namespace
