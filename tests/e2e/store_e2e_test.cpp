// The saved progress through the program: one game per save folder, a store another program
// holds, and --prefs inspection that never moves or creates anything.
#include "program_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace fm::e2e {
namespace {

namespace fs = std::filesystem;

// Lists names only, neither contents nor what lies in subfolders. The iterator throws when the
// folder is missing, so callers make sure it exists. A set makes two listings comparable whatever
// order the file system returns.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

/// The program running in the background; its output is read as it comes.
class RunningGame {
public:
    // popen returns without waiting for the program to end. If it fails the pipe is null, waitFor
    // returns false and finish returns the result as it stands.
    explicit RunningGame(const std::string& args) : pipe_(popen(gameCommand(args).c_str(), "r")) {}
    ~RunningGame() { finish(); }
    /// Reads the output until a line holds `fragment`; false when the output ends first.
    bool waitFor(const std::string& fragment) {
        std::array<char, 4096> line;
        // fgets blocks until the program prints or closes its output, so there is no time limit
        // here. What is read is kept in the result, and a later call goes on after the matching
        // line.
        while (pipe_ && fgets(line.data(), line.size(), pipe_)) {
            result_.output += line.data();
            if (std::string(line.data()).find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    /// Reads the rest of the output and the exit status.
    const RunResult& finish() {
        // A null pipe means the run was already collected. This lets a test call finish several
        // times, and the destructor once more, while pclose runs only once.
        if (!pipe_) return result_;
        // The marker is not expected in the output, so this reads to the end. Draining the pipe
        // first keeps the program from blocking on a full one while pclose waits for it.
        waitFor("\x01never\x01");
        int status = pclose(pipe_);
        pipe_ = nullptr;
        // A program ended by a signal has no exit code and is given -1, which matches no status
        // the tests expect.
        result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result_;
    }

private:
    FILE* pipe_;
    RunResult result_;
};

/// Another program holding the store so that the game cannot even read it.
class StoreHolder {
public:
    // The prefs table must already exist, or the UPDATE fails. Setting kind to itself takes the
    // write path without altering a value, and the transaction is left open so that the lock stays
    // held.
    explicit StoreHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        for (const char* sql :
             {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "UPDATE prefs SET kind = kind"})
            EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    ~StoreHolder() { release(); }
    void release() {
        // Closing the connection rolls back the open transaction and drops the lock. Closing a
        // null handle does nothing, so the destructor may follow an explicit release.
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// Each test gets a save folder named after itself, already holding a store with 5 coins. Every
// further run that completes adds 5, so the balance tells how many runs were saved.
class StoreE2E : public ::testing::Test {
protected:
    void SetUp() override {
        save = outputDir(::testing::UnitTest::GetInstance()->current_test_info()->name()) / "save";
        // The StateCheck scene adds 5 coins when it starts.
        ASSERT_EQ(runGame(stateCheck()).exitCode, 0);
        ASSERT_EQ(coins(), "5\n");
    }
    std::string stateCheck() const {
        return "--headless --scene StateCheck --frames 5 --save-dir '" + save.string() + "'";
    }
    std::string coins() const {
        return runGame("--prefs get Coins --save-dir '" + save.string() + "'").output;
    }
    fs::path save;
};

TEST_F(StoreE2E, AStoreHeldByAnotherProgramIsWaitedForAndNothingIsMovedAside) {
    // Listed before the holder opens the store, because its open transaction can add a journal
    // file to the folder.
    auto before = namesIn(save);
    StoreHolder holder(save / "prefs.sqlite3");
    RunningGame game(stateCheck());
    ASSERT_TRUE(game.waitFor("waiting")) << game.finish().output;
    // Released only after the game has reported waiting; an earlier release could let it start
    // without ever meeting the lock.
    holder.release();
    const RunResult& run = game.finish();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("[error]")) << run.output;
    // 5 from SetUp and 5 from this run: the game carried on with the same store and did not begin
    // a new one.
    EXPECT_EQ(coins(), "10\n");
    EXPECT_EQ(namesIn(save), before);
}

TEST_F(StoreE2E, ASecondGameOnTheSameSaveFolderIsRefusedAndTheFirstKeepsItsProgress) {
    StoreHolder holder(save / "prefs.sqlite3");
    // The first game is certainly running while it waits for the store.
    RunningGame first(stateCheck());
    ASSERT_TRUE(first.waitFor("waiting")) << first.finish().output;
    // Runs to its end while the first game is still held at the store, so the two surely overlap.
    RunResult second = runGame(stateCheck());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.saw("the game is already running with the save folder " + save.string()))
        << second.output;
    holder.release();
    EXPECT_EQ(first.finish().exitCode, 0) << first.finish().output;
    // 5 + 5 = 10 counts SetUp and the first game. Had the refused game saved too, this would read
    // 15.
    EXPECT_EQ(coins(), "10\n");
    // Once the first game is gone the folder is free again.
    EXPECT_EQ(runGame(stateCheck()).exitCode, 0);
    EXPECT_EQ(coins(), "15\n");
}

TEST(StoreInspectionE2E, PrefsNeverMovesOrCreatesAnythingAndListsEveryRow) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and receive the save
        // folder as an argument.
        void (*make)(const fs::path& save);
        int dumpStatus, getStatus, verifyStatus;
        const char* said;  // in the dump's output
    };
    // The three statuses differ on purpose. With no save folder, dump and verify succeed but get
    // has no value to give; with an edited value, dump and get still succeed and only verify
    // fails.
    const Case cases[] = {
        {"no save folder", [](const fs::path&) {}, 0, 1, 0, "no saved progress in"},
        {"a store the game saved",
         [](const fs::path& save) {
             runGame("--headless --scene StateCheck --frames 5 --save-dir '" + save.string() + "'");
         },
         0, 0, 0, "\"Coins\" int 5 verified"},
        {"a value edited outside the game",
         [](const fs::path& save) {
             runGame("--headless --scene StateCheck --frames 5 --save-dir '" + save.string() + "'");
             sqlite3* db = nullptr;
             sqlite3_open((save / "prefs.sqlite3").c_str(), &db);
             // Changes the value from 5 to 8 and leaves the rest of the row alone, which is what
             // verification has to notice.
             sqlite3_exec(db, "UPDATE prefs SET value = 8 WHERE key = 'Coins'", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         0, 0, 1, "\"Coins\" int 8 FAILED"},
        {"damaged store",
         [](const fs::path& save) {
             fs::create_directories(save);
             // The file has the store's name but no SQLite header, so SQLite rejects it as not a
             // database.
             std::ofstream(save / "prefs.sqlite3", std::ios::binary) << std::string(4096, 'x');
         },
         1, 1, 1, "is damaged (file is not a database); it is left as it is"},
        {"a row that cannot be read",
         [](const fs::path& save) {
             fs::create_directories(save);
             sqlite3* db = nullptr;
             sqlite3_open((save / "prefs.sqlite3").c_str(), &db);
             // The value column has no declared type, so SQLite keeps 'lots' as text although the
             // row's kind is listed as int.
             sqlite3_exec(db,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                          "NULL, value); INSERT INTO prefs VALUES ('Coins', 0, 'lots'), "
                          "('Score', 0, 3)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         0, 1, 1, "\"Coins\" int ? UNREADABLE (an int entry holds no integer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = outputDir("inspection");
        fs::path save = dir / "save";
        c.make(save);
        auto before = namesIn(dir);
        // An absent folder counts as empty here, since listing it would throw.
        auto saveBefore = fs::exists(save) ? namesIn(save) : std::set<std::string>{};
        RunResult dump = runGame("--prefs dump --save-dir '" + save.string() + "'");
        EXPECT_EQ(dump.exitCode, c.dumpStatus) << dump.output;
        EXPECT_TRUE(dump.saw(c.said)) << dump.output;
        RunResult get = runGame("--prefs get Coins --save-dir '" + save.string() + "'");
        EXPECT_EQ(get.exitCode, c.getStatus) << get.output;
        RunResult verify = runGame("--prefs verify --save-dir '" + save.string() + "'");
        EXPECT_EQ(verify.exitCode, c.verifyStatus) << verify.output;
        EXPECT_TRUE(verify.saw(c.said)) << verify.output;
        // The parent's listing shows whether the save folder itself was created, renamed or moved
        // aside; the check below covers the files within it.
        EXPECT_EQ(namesIn(dir), before);
        if (fs::exists(save)) {
            EXPECT_EQ(namesIn(save), saveBefore);
        }
    }
}

}  // namespace
}  // namespace fm::e2e
