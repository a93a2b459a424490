// SqlitePrefs: the preference store in one SQLite file, opened on first use.
#pragma once

#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/prefs.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace fm::platform {

/// How a store file is opened.
struct SqliteOptions {
    /// For inspection beside a running game: never creates, moves or writes anything.
    bool readOnly = false;
    /// How long a store held by another connection is waited for before giving up.
    std::chrono::milliseconds busyTimeout{5000};
    /// Called once, the first time the store is found busy (after the "waiting" log line).
    std::function<void()> onWait;
};

/// What became of the file when the store was opened.
enum class StoreState {
    Open,      // the file is in use
    Missing,   // read-only, and there is no file, or one without the table (nothing saved yet)
    Damaged,   // SQLite reports it damaged: moved aside (read-only: left in place)
    Busy,      // another connection held it past the busy timeout; left in place
    Unusable,  // it cannot be opened for another reason; left in place
};

struct StoreStatus {
    StoreState state = StoreState::Open;
    std::string why;  // what SQLite said, when not Open
};

/// A row as stored, readable or not, for listings that must show everything.
struct StoredRow {
    std::string key;
    int kind = 0;
    std::optional<PrefValue> value;  // empty when the row cannot be read
    std::string problem;             // why it cannot be read
};

/// One table (key TEXT PRIMARY KEY, kind INTEGER, value) in WAL mode with synchronous=NORMAL:
/// a killed program loses nothing it committed. Keys and values only ever travel as bound
/// parameters. Only a file SQLite reports as damaged (not a database, corrupt, a failed quick
/// check) is moved aside, logged with both names, and replaced by an empty store; a busy file is
/// waited for; a file that cannot be used otherwise is left in place and this run keeps its
/// progress in memory, saying so in one log line.
class SqlitePrefs final : public Prefs {
public:
    explicit SqlitePrefs(std::filesystem::path file, SqliteOptions options = {});
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<PrefValue> get(std::string_view key) override;
    void set(std::span<const PrefEntry> entries) override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<PrefEntry> entries() override;
    /// Every row, with those that cannot be read and why.
    std::vector<StoredRow> rows();

    const std::filesystem::path& file() const { return file_; }
    /// Opens the store when not yet open and says what became of the file.
    const StoreStatus& status();
    /// True once the store fell back to memory because the file could not be used.
    bool inMemory();

private:
    struct Db;
    Db& db();
    void openFile();
    bool moveAside(const std::string& why);

    std::filesystem::path file_;
    SqliteOptions options_;
    std::unique_ptr<Db> db_;
    std::unique_ptr<MemoryPrefs> memory_;
    StoreStatus status_;
};

}  // namespace fm::platform
