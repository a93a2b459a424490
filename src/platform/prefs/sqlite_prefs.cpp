#include "platform/prefs/sqlite_prefs.h"

#include "base/log.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <string>

namespace fm::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";

/// A prepared statement, reset after each use.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { finalize(); }
    void finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    bool prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) ==
               SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

/// Resets and clears the bindings of a statement when a use ends, whatever the path.
struct Use {
    explicit Use(const Statement& s) : stmt(s.get()) {}
    ~Use() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* stmt;
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bindValue(sqlite3_stmt* s, int index, const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v))
        sqlite3_bind_int(s, index, *i);
    else if (const float* f = std::get_if<float>(&v))
        sqlite3_bind_double(s, index, *f);
    else
        bindText(s, index, std::get<std::string>(v));
}

std::optional<PrefValue> readValue(sqlite3_stmt* s, int kindCol, int valueCol) {
    switch (sqlite3_column_int(s, kindCol)) {
        case static_cast<int>(PrefKind::Int): {
            sqlite3_int64 n = sqlite3_column_int64(s, valueCol);
            if (n < INT_MIN || n > INT_MAX) return std::nullopt;
            return PrefValue{static_cast<int>(n)};
        }
        case static_cast<int>(PrefKind::Float):
            return PrefValue{static_cast<float>(sqlite3_column_double(s, valueCol))};
        case static_cast<int>(PrefKind::String): {
            const auto* text = sqlite3_column_text(s, valueCol);
            int n = sqlite3_column_bytes(s, valueCol);
            return PrefValue{std::string(text ? reinterpret_cast<const char*>(text) : "",
                                         static_cast<std::size_t>(n))};
        }
        default:
            return std::nullopt;
    }
}

std::string stamp() {
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    return std::to_string(secs);
}

}  // namespace

struct SqlitePrefs::Db {
    sqlite3* handle = nullptr;
    bool memory = false;
    Statement select, upsert, erase, eraseAll, all, begin, commit, rollback;

    ~Db() { close(); }
    void close() {
        for (Statement* s : {&select, &upsert, &erase, &eraseAll, &all, &begin, &commit, &rollback})
            s->finalize();
        if (handle) sqlite3_close_v2(handle);
        handle = nullptr;
    }
    bool exec(const char* sql) {
        return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    /// True when the database passes SQLite's quick check.
    bool healthy() {
        Statement check;
        if (!check.prepare(handle, "PRAGMA quick_check")) return false;
        if (sqlite3_step(check.get()) != SQLITE_ROW) return false;
        const auto* r = sqlite3_column_text(check.get(), 0);
        return r && std::string_view(reinterpret_cast<const char*>(r)) == "ok";
    }
    /// Opens `path` (":memory:" allowed) and prepares everything; false with `why` on failure.
    bool open(const std::string& path, std::string& why) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
            why = handle ? sqlite3_errmsg(handle) : "out of memory";
            close();
            return false;
        }
        sqlite3_busy_timeout(handle, 2000);
        bool ok = healthy() && exec("PRAGMA journal_mode=WAL") &&
                  exec("PRAGMA synchronous=NORMAL") && exec(kSchema) &&
                  select.prepare(handle, "SELECT kind, value FROM prefs WHERE key = ?1") &&
                  upsert.prepare(handle,
                                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                                 "value = excluded.value") &&
                  erase.prepare(handle, "DELETE FROM prefs WHERE key = ?1") &&
                  eraseAll.prepare(handle, "DELETE FROM prefs") &&
                  all.prepare(handle, "SELECT key, kind, value FROM prefs ORDER BY key") &&
                  begin.prepare(handle, "BEGIN IMMEDIATE") && commit.prepare(handle, "COMMIT") &&
                  rollback.prepare(handle, "ROLLBACK");
        if (!ok) {
            why = sqlite3_errmsg(handle);
            if (why == "not an error") why = "the integrity check failed";
            close();
        }
        return ok;
    }
    bool run(const Statement& s) {
        Use u(s);
        return sqlite3_step(u.stmt) == SQLITE_DONE;
    }
};

SqlitePrefs::SqlitePrefs(fs::path file) : file_(std::move(file)) {}
SqlitePrefs::~SqlitePrefs() = default;

bool SqlitePrefs::inMemory() {
    return db().memory;
}

SqlitePrefs::Db& SqlitePrefs::db() {
    if (db_) return *db_;
    db_ = std::make_unique<Db>();
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    std::string why;
    if (db_->open(file_.string(), why)) return *db_;

    // Keep the unusable file for inspection and start over with an empty store.
    fs::path aside = file_;
    aside += ".corrupt-" + stamp();
    bool moved = false;
    if (fs::exists(file_, ec)) {
        fs::rename(file_, aside, ec);
        moved = !ec;
        for (const char* side : {"-wal", "-shm"}) {
            fs::path p = file_, q = aside;
            p += side;
            q += side;
            std::error_code ignored;
            if (fs::exists(p, ignored)) fs::rename(p, q, ignored);
        }
    }
    if (moved)
        eng::log::error("preference store {}: {}; moved it aside to {} and started an empty store",
                        file_.string(), why, aside.string());
    if ((moved || !fs::exists(file_, ec)) && db_->open(file_.string(), why)) return *db_;

    eng::log::error("preference store {}: {}; progress is kept in memory for this run only",
                    file_.string(), why);
    db_->open(":memory:", why);
    db_->memory = true;
    return *db_;
}

std::optional<PrefValue> SqlitePrefs::get(std::string_view key) {
    Db& d = db();
    if (!d.handle) return std::nullopt;
    Use u(d.select);
    bindText(u.stmt, 1, key);
    if (sqlite3_step(u.stmt) != SQLITE_ROW) return std::nullopt;
    return readValue(u.stmt, 0, 1);
}

void SqlitePrefs::set(std::span<const PrefEntry> entries) {
    Db& d = db();
    if (!d.handle || entries.empty()) return;
    const bool batch = entries.size() > 1;
    if (batch && !d.run(d.begin)) {
        eng::log::error("preference store {}: cannot begin a write: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
        return;
    }
    bool ok = true;
    for (const PrefEntry& e : entries) {
        Use u(d.upsert);
        bindText(u.stmt, 1, e.key);
        sqlite3_bind_int(u.stmt, 2, static_cast<int>(kindOf(e.value)));
        bindValue(u.stmt, 3, e.value);
        if (sqlite3_step(u.stmt) != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        eng::log::error("preference store {}: a write failed and was undone: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
        if (batch) d.run(d.rollback);
        return;
    }
    if (batch && !d.run(d.commit)) {
        eng::log::error("preference store {}: cannot commit a write: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
        d.run(d.rollback);
    }
}

void SqlitePrefs::remove(std::string_view key) {
    Db& d = db();
    if (!d.handle) return;
    Use u(d.erase);
    bindText(u.stmt, 1, key);
    if (sqlite3_step(u.stmt) != SQLITE_DONE)
        eng::log::error("preference store {}: cannot delete a key: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
}

void SqlitePrefs::removeAll() {
    Db& d = db();
    if (d.handle && !d.run(d.eraseAll))
        eng::log::error("preference store {}: cannot delete the entries: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
}

std::vector<PrefEntry> SqlitePrefs::entries() {
    std::vector<PrefEntry> out;
    Db& d = db();
    if (!d.handle) return out;
    Use u(d.all);
    while (sqlite3_step(u.stmt) == SQLITE_ROW) {
        const auto* k = sqlite3_column_text(u.stmt, 0);
        auto v = readValue(u.stmt, 1, 2);
        if (k && v) out.push_back({reinterpret_cast<const char*>(k), std::move(*v)});
    }
    return out;
}

}  // namespace fm::platform
