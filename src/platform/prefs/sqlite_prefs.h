// SqlitePrefs: the preference store in one SQLite file, opened on first use.
#pragma once

#include "platform/prefs/prefs.h"

#include <filesystem>
#include <memory>

namespace fm::platform {

/// One table (key TEXT PRIMARY KEY, kind INTEGER, value) in WAL mode with synchronous=NORMAL:
/// a killed program loses nothing it committed. Keys and values only ever travel as bound
/// parameters. A file that cannot be opened or is corrupt is moved aside (logged with both
/// names) and an empty store is used; when even that fails the store lives in memory.
class SqlitePrefs final : public Prefs {
public:
    explicit SqlitePrefs(std::filesystem::path file);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::optional<PrefValue> get(std::string_view key) override;
    void set(std::span<const PrefEntry> entries) override;
    void remove(std::string_view key) override;
    void removeAll() override;
    std::vector<PrefEntry> entries() override;

    const std::filesystem::path& file() const { return file_; }
    /// True once the store fell back to memory because no file could be used.
    bool inMemory();

private:
    struct Db;
    Db& db();

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
};

}  // namespace fm::platform
