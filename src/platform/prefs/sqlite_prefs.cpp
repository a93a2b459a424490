/*
 * Keeps typed preferences in a one-table SQLite file that is opened on first use. The public
 * methods go through db(), which runs openFile() once and leaves one of three outcomes: an open
 * handle, a MemoryPrefs in memory_ that takes over the calls, or, for a read-only store that could
 * not be opened, neither, so that reads find nothing. That is why the methods test memory_ before
 * the handle. Db owns the connection and its prepared statements, which must be finalized before
 * the connection closes.
 */
#include "platform/prefs/sqlite_prefs.h"

#include "base/assert.h"
#include "base/log.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <string>
#include <thread>

namespace fm::platform {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
// readValue() depends on this to check the value against its kind.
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
    // Finalizing a null statement does nothing, so this may run again from the destructor after
    // Db::close() has called it.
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
    // Without the reset, a select left on its row would keep its read transaction open. A reset
    // alone keeps the bound values, hence the second call.
    ~Use() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* stmt;
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the text need not outlive this call.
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

/// The value of a row when its kind and its stored type agree; else why not.
std::optional<PrefValue> readValue(sqlite3_stmt* s, int kindCol, int valueCol,
                                   std::string& problem) {
    if (sqlite3_column_type(s, kindCol) != SQLITE_INTEGER) {
        problem = "the kind is not a number";
        return std::nullopt;
    }
    // Taken before the value is read, since SQLite leaves the type undefined once a getter has
    // converted the value.
    const int type = sqlite3_column_type(s, valueCol);
    switch (const int kind = sqlite3_column_int(s, kindCol)) {
        case static_cast<int>(PrefKind::Int): {
            sqlite3_int64 n = sqlite3_column_int64(s, valueCol);
            if (type != SQLITE_INTEGER)
                problem = "an int entry holds no integer";
            else if (n < INT_MIN || n > INT_MAX)
                problem = "the integer " + std::to_string(n) + " does not fit an int";
            else
                return PrefValue{static_cast<int>(n)};
            return std::nullopt;
        }
        case static_cast<int>(PrefKind::Float):
            // An integer is accepted as well, so a stored 3 reads as 3.0f. The int case is
            // stricter and refuses a stored 3.0.
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
                problem = "a float entry holds no number";
                return std::nullopt;
            }
            return PrefValue{static_cast<float>(sqlite3_column_double(s, valueCol))};
        case static_cast<int>(PrefKind::String): {
            if (type != SQLITE_TEXT) {
                problem = "a string entry holds no text";
                return std::nullopt;
            }
            const auto* text = sqlite3_column_text(s, valueCol);
            // Asked for after the text, so that it counts the bytes of that text. Using the length
            // keeps a string with a zero byte inside whole.
            int n = sqlite3_column_bytes(s, valueCol);
            return PrefValue{std::string(text ? reinterpret_cast<const char*>(text) : "",
                                         static_cast<std::size_t>(n))};
        }
        default:
            problem = "unknown kind " + std::to_string(kind);
            return std::nullopt;
    }
}

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = sqlite3_column_text(s, col);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, col)))
                : std::string();
}

/// Only what SQLite calls damage is treated as damage; a busy or locked file is someone else's.
StoreState stateOf(int code) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY. Codes not listed must not become Damaged, because that state makes
    // openFile() move the file aside.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreState::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreState::Busy;
        default:
            return StoreState::Unusable;
    }
}

/// A file: URI for `file`, every byte outside the unreserved set percent-encoded.
std::string uriOf(const fs::path& file, const char* query) {
    std::string uri = "file:";
    // Read as unsigned, so bytes above 127 are valid for isalnum and give hex digits from 0 to 15.
    // A '?' in a file name is 0x3F and becomes "%3F"; left bare, it would start the query part.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + query;
}

/// True when a write-ahead log or its index lies beside the file: some program may have it open.
bool hasSideFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"-wal", "-shm"}) {
        fs::path p = file;
        p += side;
        if (fs::exists(p, ec)) return true;
    }
    return false;
}

std::string stamp() {
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    return std::to_string(secs);
}

}  // namespace

struct SqlitePrefs::Db {
    Db(const fs::path& f, const SqliteOptions& o) : file(f), options(o) {}
    ~Db() { close(); }

    // These refer to members of the owning SqlitePrefs, so a Db must not outlive it.
    const fs::path& file;
    const SqliteOptions& options;
    sqlite3* handle = nullptr;
    // Set at the first wait and not cleared again, so the warning and onWait come at most once per
    // Db, even when open() is tried several times.
    bool waitReported = false;
    Clock::time_point waitStart;
    Statement select, upsert, erase, eraseAll, all, begin, commit, rollback;

    // Leaves the Db ready for another open(). The statements go first, because sqlite3_close_v2
    // keeps a connection alive while it still has unfinalized ones. A second call finds only nulls
    // and does nothing.
    void close() {
        for (Statement* s : {&select, &upsert, &erase, &eraseAll, &all, &begin, &commit, &rollback})
            s->finalize();
        if (handle) sqlite3_close_v2(handle);
        handle = nullptr;
    }

    /// SQLite calls this while another connection holds a lock we need; nonzero means retry.
    static int onBusy(void* self, int count) {
        Db& d = *static_cast<Db*>(self);
        const auto now = Clock::now();
        // SQLite counts the earlier calls for the same lock, so 0 marks a new wait and restarts
        // the clock.
        if (count == 0) d.waitStart = now;
        if (!d.waitReported) {
            d.waitReported = true;
            eng::log::warn("preference store {}: another program is using it; waiting up to {} ms",
                           d.file.string(), d.options.busyTimeout.count());
            if (d.options.onWait) d.options.onWait();
            // The very first call asks for a retry at once, without sleeping or testing the
            // timeout.
            return 1;
        }
        // Returning 0 ends the wait, and the blocked call then fails with SQLITE_BUSY. With a
        // timeout of 1000 ms that comes after roughly 200 sleeps of 5 ms.
        if (now - d.waitStart >= d.options.busyTimeout) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 1;
    }

    // Describes the latest failed call on the handle, so it must run before close() and before
    // another SQLite call replaces the code and message.
    StoreStatus failure() const {
        StoreStatus s{stateOf(sqlite3_extended_errcode(handle)), sqlite3_errmsg(handle)};
        if (s.state == StoreState::Busy)
            s.why += " (held by another program for more than " +
                     std::to_string(options.busyTimeout.count()) + " ms)";
        return s;
    }
    bool exec(const char* sql) {
        return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Opening a file reads little of it, so one that is no database or is damaged often shows only
    // here. The first row says "ok" or names the first problem found; an error while preparing or
    // stepping goes through failure() and is sorted by its code.
    StoreStatus quickCheck() {
        Statement check;
        if (!check.prepare(handle, "PRAGMA quick_check")) return failure();
        if (sqlite3_step(check.get()) != SQLITE_ROW) return failure();
        std::string verdict = columnText(check.get(), 0);
        if (verdict == "ok") return {};
        return {StoreState::Damaged, "the quick check failed: " + verdict};
    }
    /// Open when the table exists; Missing when the file holds none yet (a first run was stopped
    /// before it made it): only a writer makes the table, so to a reader nothing is saved.
    StoreStatus tableCheck() {
        Statement find;
        if (!find.prepare(handle,
                          "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'"))
            return failure();
        switch (sqlite3_step(find.get())) {
            case SQLITE_ROW:
                return {};
            case SQLITE_DONE:
                return {StoreState::Missing, "there is no saved progress (the file has no table)"};
            default:
                return failure();
        }
    }
    bool prepareReads() {
        return select.prepare(handle, "SELECT kind, value FROM prefs WHERE key = ?1") &&
               all.prepare(handle, "SELECT key, kind, value FROM prefs ORDER BY key");
    }
    bool prepareWrites() {
        // The order matters: the table must exist before the statements that name it can be
        // prepared. With a write-ahead log, NORMAL does not sync at each commit, so a power cut
        // may lose the latest commits but does not damage the file. BEGIN IMMEDIATE takes the
        // write lock at the start, so a busy store shows there and not in the middle of a batch.
        return exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
               exec(kSchema) &&
               upsert.prepare(handle,
                              "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                              "value = excluded.value") &&
               erase.prepare(handle, "DELETE FROM prefs WHERE key = ?1") &&
               eraseAll.prepare(handle, "DELETE FROM prefs") &&
               begin.prepare(handle, "BEGIN IMMEDIATE") && commit.prepare(handle, "COMMIT") &&
               rollback.prepare(handle, "ROLLBACK");
    }
    /// Opens the file and prepares everything; on failure the handle is closed again.
    StoreStatus open(bool readOnly) {
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        std::string name = file.string();
        // A reader of a store that no program has open would leave a new write-ahead log and
        // index behind (it may not delete them); with neither present the file holds every
        // commit, so it is read as it lies.
        if (readOnly && !hasSideFiles(file)) {
            name = uriOf(file, "?immutable=1");
            flags |= SQLITE_OPEN_URI;
        }
        int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
        if (rc != SQLITE_OK) {
            // The message belongs to the handle and must be copied before close(). SQLite usually
            // supplies a handle even when opening fails, and that one needs closing too; it is
            // null only when there was no memory for it.
            StoreStatus s{stateOf(rc), handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)};
            close();
            return s;
        }
        sqlite3_extended_result_codes(handle, 1);
        // Installed before the first statement runs, so that the quick check already waits for
        // locks.
        sqlite3_busy_handler(handle, &Db::onBusy, this);
        StoreStatus s = quickCheck();
        if (s.state == StoreState::Open && readOnly) s = tableCheck();
        // A writer prepares its own half first, because that creates the table the reads name. For
        // a reader, tableCheck() has already found it.
        if (s.state == StoreState::Open && !((readOnly || prepareWrites()) && prepareReads()))
            s = failure();
        if (s.state != StoreState::Open) close();
        return s;
    }
    // For statements that take no parameters and return no rows, such as BEGIN or the delete of
    // all entries.
    bool run(const Statement& s) {
        Use u(s);
        return sqlite3_step(u.stmt) == SQLITE_DONE;
    }
};

SqlitePrefs::SqlitePrefs(fs::path file, SqliteOptions options)
    : file_(std::move(file)), options_(std::move(options)) {}
SqlitePrefs::~SqlitePrefs() = default;

const StoreStatus& SqlitePrefs::status() {
    // Asking for the status opens the store if nothing has done so yet.
    db();
    return status_;
}

bool SqlitePrefs::inMemory() {
    db();
    return memory_ != nullptr;
}

SqlitePrefs::Db& SqlitePrefs::db() {
    // openFile() sets db_ before anything can fail, so opening is attempted once and later calls
    // keep its outcome.
    if (!db_) openFile();
    return *db_;
}

void SqlitePrefs::openFile() {
    db_ = std::make_unique<Db>(file_, options_);
    std::error_code ec;
    if (options_.readOnly && !fs::exists(file_, ec)) {
        // db_ exists by now but has no handle, which the read methods take as an empty store.
        status_ = {StoreState::Missing, "there is no saved progress"};
        return;
    }
    // A bare file name has no parent to create. A failure here is not looked at, as opening the
    // file then fails and gives the reason.
    if (!options_.readOnly && file_.has_parent_path())
        fs::create_directories(file_.parent_path(), ec);
    // Some locks are reported without a call to the busy handler (another program opening the
    // same new file, for one), so a busy open is tried again until the timeout.
    const auto deadline = Clock::now() + options_.busyTimeout;
    status_ = db_->open(options_.readOnly);
    while (status_.state == StoreState::Busy && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        status_ = db_->open(options_.readOnly);
    }
    // A reader stops here whatever the state, so it neither moves the file nor falls back to
    // memory.
    if (status_.state == StoreState::Open || options_.readOnly) return;
    // Only damage replaces the file. Busy and Unusable go straight to the memory store, as does a
    // damaged file that cannot be renamed.
    if (status_.state == StoreState::Damaged && moveAside(status_.why)) {
        StoreStatus fresh = db_->open(false);
        // status_ keeps Damaged and its reason here, although the fresh store is open and in use.
        if (fresh.state == StoreState::Open) return;
        status_ = fresh;
    }
    memory_ = std::make_unique<MemoryPrefs>();
    eng::log::error(
        "preference store {}: {}; the file is left as it is and this run keeps its progress "
        "in memory only",
        file_.string(), status_.why);
}

bool SqlitePrefs::moveAside(const std::string& why) {
    // Keep the damaged file for inspection and start over with an empty store.
    fs::path aside = file_;
    aside += ".corrupt-" + stamp();
    std::error_code ec;
    // The handle is closed by now, since a failed open() closes it. The main file goes first, so
    // when its rename fails nothing has been touched.
    fs::rename(file_, aside, ec);
    if (ec) return false;
    // A log left behind would lie beside the new file under the name SQLite looks for. Each one
    // takes the new base name: "prefs.sqlite3-wal" becomes "prefs.sqlite3.corrupt-1700000000-wal"
    // if the stamp is 1700000000.
    for (const char* side : {"-wal", "-shm"}) {
        fs::path p = file_, q = aside;
        p += side;
        q += side;
        std::error_code ignored;
        if (fs::exists(p, ignored)) fs::rename(p, q, ignored);
    }
    eng::log::error("preference store {}: {}; moved it aside to {} and started an empty store",
                    file_.string(), why, aside.string());
    return true;
}

std::optional<PrefValue> SqlitePrefs::get(std::string_view key) {
    Db& d = db();
    if (memory_) return memory_->get(key);
    if (!d.handle) return std::nullopt;
    Use u(d.select);
    bindText(u.stmt, 1, key);
    if (sqlite3_step(u.stmt) != SQLITE_ROW) return std::nullopt;
    // The reason is dropped: a malformed entry reads as absent here, and rows() is the place that
    // reports it.
    std::string problem;
    return readValue(u.stmt, 0, 1, problem);
}

void SqlitePrefs::set(std::span<const PrefEntry> entries) {
    FM_ASSERT(!options_.readOnly, "a read-only preference store was written to");
    Db& d = db();
    if (memory_) return memory_->set(entries);
    if (!d.handle || entries.empty()) return;
    // A single upsert is a transaction of its own in SQLite, so only larger batches need BEGIN and
    // COMMIT.
    const bool batch = entries.size() > 1;
    if (batch && !d.run(d.begin)) {
        eng::log::error("preference store {}: cannot begin a write: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
        return;
    }
    bool ok = true;
    for (const PrefEntry& e : entries) {
        // Scoped to one entry, so the statement is reset before the next binding and before COMMIT
        // or ROLLBACK runs.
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
        // Undoes the entries of this batch already written. A failed single write has left nothing
        // to undo.
        if (batch) d.run(d.rollback);
        return;
    }
    if (batch && !d.run(d.commit)) {
        eng::log::error("preference store {}: cannot commit a write: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        d.run(d.rollback);
    }
}

void SqlitePrefs::remove(std::string_view key) {
    FM_ASSERT(!options_.readOnly, "a read-only preference store was written to");
    Db& d = db();
    if (memory_) return memory_->remove(key);
    if (!d.handle) return;
    Use u(d.erase);
    bindText(u.stmt, 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it is no error.
    if (sqlite3_step(u.stmt) != SQLITE_DONE)
        eng::log::error("preference store {}: cannot delete a key: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
}

void SqlitePrefs::removeAll() {
    FM_ASSERT(!options_.readOnly, "a read-only preference store was written to");
    Db& d = db();
    if (memory_) return memory_->removeAll();
    if (d.handle && !d.run(d.eraseAll))
        eng::log::error("preference store {}: cannot delete the entries: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
}

std::vector<StoredRow> SqlitePrefs::rows() {
    std::vector<StoredRow> out;
    Db& d = db();
    if (memory_) {
        for (PrefEntry& e : memory_->entries())
            out.push_back({std::move(e.key), static_cast<int>(kindOf(e.value)), e.value, {}});
        return out;
    }
    // Without a handle the listing is empty and nothing is logged; status() holds the reason.
    if (!d.handle) return out;
    Use u(d.all);
    int rc;
    while ((rc = sqlite3_step(u.stmt)) == SQLITE_ROW) {
        StoredRow row;
        row.key = columnText(u.stmt, 0);
        row.kind = sqlite3_column_int(u.stmt, 1);
        // A row that does not parse stays in the listing, with no value and the reason in problem.
        row.value = readValue(u.stmt, 1, 2, row.problem);
        out.push_back(std::move(row));
    }
    // The rows read before the error are still returned, so a listing can be incomplete.
    if (rc != SQLITE_DONE)
        eng::log::error("preference store {}: the listing stopped early: {}", file_.string(),
                        sqlite3_errmsg(d.handle));
    return out;
}

std::vector<PrefEntry> SqlitePrefs::entries() {
    std::vector<PrefEntry> out;
    // Entries that cannot be read are left out here, which agrees with get() treating them as
    // absent.
    for (StoredRow& row : rows())
        if (row.value) out.push_back({std::move(row.key), std::move(*row.value)});
    return out;
}

}  // namespace fm::platform
