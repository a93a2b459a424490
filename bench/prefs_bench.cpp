// Saved values through SaverManager against raw SQLite calls: the _Bare twins read and write the
// value alone, the Raw cases do the game's work by hand, integrity records included.
#include "core/CoreServices.h"
#include "core/CoreTypes.h"
#include "core/PlayerManager.h"
#include "core/SaveIntegrity.h"
#include "core/SaverManager.h"
#include "core/SimpleAchievment.h"
#include "core/SimpleCollectionableObject.h"
#include "core/SimpleEvent.h"
#include "core/SimpleItem.h"
#include "core/SimpleLevel.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/sqlite_prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives a path with no database behind it. The process id in the folder name keeps simultaneous
// runs apart, and the -wal and -shm companions go too, because a log left from an earlier run does
// not belong to the new file. Removing a file that is not there is no error.
fs::path freshFile(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("fm_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path f = dir / name;
    for (const char* s : {"", "-wal", "-shm"})
        fs::remove(f.string() + s);
    return f;
}

// The number of salts is tied to RawStore::save, which counts modulo 5 to pick one.
const fm::SaverKeys kKeys{
    "PrivateText0123456789ab",
    {"salt0aaaaaa", "salt1bbbbb", "salt2cccccc", "salt3dddddd", "salt4eeeeee"}};

// The text that gets hashed: key, type, private key, chosen salt and value, joined by underscores.
// Saving and checking both come through here, since one differing character would give another
// digest. salt must lie in 0 to 4.
std::string digestText(const std::string& key, const char* type, int salt,
                       const std::string& value) {
    return key + "_" + type + "_" + kKeys.privateKey + "_" +
           kKeys.keys[static_cast<std::size_t>(salt)] + "_" + value;
}

/// A World holding one SaverManager over a SQLite store.
struct GameStore {
    // Declared first so that it outlives world, which keeps a pointer to it.
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    fm::SaverManager* saver = nullptr;
    explicit GameStore(const char* file) {
        fm::registerCoreTypes(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{"data", 1, &types});
        fm::CoreServices::Config c;
        c.prefs = std::make_unique<fm::platform::SqlitePrefs>(freshFile(file));
        c.keys = kKeys;
        // The store and the keys reach the World through the services, which are in place before
        // the SaverManager component is created.
        world->addSubsystem(std::make_unique<fm::CoreServices>(std::move(c)));
        // The component belongs to the World's object; saver only borrows it and is good for as
        // long as world lives.
        saver = &world->createObject("Managers").addComponent<fm::SaverManager>();
    }
};

/// The same table and statements, driven by hand: the floor any wrapper is measured against.
struct RawStore {
    sqlite3* db = nullptr;
    // Prepared once and reused, so the loops do not pay for parsing SQL.
    sqlite3_stmt *upsert = nullptr, *select = nullptr, *begin = nullptr, *commit = nullptr;
    fm::platform::Md5 md5;
    explicit RawStore(const char* file) {
        sqlite3_open(freshFile(file).c_str(), &db);
        // The table has to exist before the statements below can be prepared against it. A plain
        // CREATE TABLE is enough because freshFile has just cleared the path. In WAL mode with
        // synchronous=NORMAL a commit is appended to the log without waiting for a disk sync each
        // time. The value column has no declared type, so numbers and text are stored as they are
        // bound.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE prefs "
                     "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        // Inserts the key the first time and overwrites its row afterwards, so repeated saves do
        // not make the table grow.
        sqlite3_prepare_v2(
            db,
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON "
            "CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select,
                           nullptr);
        // IMMEDIATE takes the write lock at the start of the transaction instead of at its first
        // write.
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~RawStore() {
        // Statements go before the connection: sqlite3_close refuses to close while prepared ones
        // remain. Finalizing a null statement does nothing.
        for (auto* s : {upsert, select, begin, commit})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // For statements whose rows are not wanted. The reset makes the statement ready to run again
    // but keeps its bindings, which is why put binds all three parameters on each call.
    void run(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    // A non-null text is what gets stored and number is then ignored; with a null text number is
    // stored. kind is just written beside the value: callers here pass 0 for integers and 2 for
    // strings. SQLITE_TRANSIENT has SQLite copy the bytes, so the strings need not outlive the
    // call.
    void put(const std::string& key, int kind, const std::string* text, int number) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, kind);
        if (text)
            sqlite3_bind_text(upsert, 3, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_int(upsert, 3, number);
        run(upsert);
    }
    /// One transaction with the value, its digest and its salt index; the salt moves on at
    /// each save as the game's random draw does, so the rows really change.
    void save(const std::string& key, const char* type, int kind, const std::string* text,
              int number, const std::string& valueText) {
        // The first save uses salt 1, followed by 2, 3, 4 and 0.
        salt = (salt + 1) % 5;
        // Hashed before the transaction opens, so the write lock is not held during the MD5 work.
        std::string digest = md5.hex(digestText(key, type, salt, valueText));
        // Saving Coins writes the rows Coins, Coins_encryption_check and Coins_used_key. One
        // commit makes them change together, so a reader does not meet a new value with an old
        // digest, and it costs one commit instead of three.
        run(begin);
        put(key, kind, text, number);
        put(key + "_encryption_check", 2, &digest, 0);
        put(key + "_used_key", 0, nullptr, salt);
        run(commit);
    }
    int salt = 0;
    // Returns an empty string for a key that is not there. The column text is copied before the
    // reset, which ends the life of SQLite's own buffer.
    std::string text(const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(select) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        sqlite3_reset(select);
        return out;
    }
    // A missing key gives 0, the same as a stored 0. Column 1 is the value; column 0 is its kind.
    int number(const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int out = 0;
        if (sqlite3_step(select) == SQLITE_ROW) out = sqlite3_column_int(select, 1);
        sqlite3_reset(select);
        return out;
    }
};

// The value goes up on each pass, so no save repeats the number already stored.
void BM_SaveIntParameter(benchmark::State& state) {
    GameStore store("save_int.sqlite3");
    int v = 0;
    for (auto _ : state)
        store.saver->saveIntParameter("Coins", ++v);
}
BENCHMARK(BM_SaveIntParameter);

/// The twins write and read the bare value alone, one statement each, with no integrity records.
void BM_SaveIntParameter_Bare(benchmark::State& state) {
    RawStore raw("bare_save_int.sqlite3");
    const std::string key = "Coins";
    int v = 0;
    for (auto _ : state)
        raw.put(key, 0, nullptr, ++v);
}
BENCHMARK(BM_SaveIntParameter_Bare);

// The number is passed twice: as an integer for the row and as decimal text for the digest.
void BM_RawSaveInt(benchmark::State& state) {
    RawStore raw("raw_save_int.sqlite3");
    const std::string key = "Coins";
    int v = 0;
    for (auto _ : state) {
        ++v;
        raw.save(key, "int", 0, nullptr, v, std::to_string(v));
    }
}
BENCHMARK(BM_RawSaveInt);

void BM_GetIntParameter(benchmark::State& state) {
    GameStore store("get_int.sqlite3");
    // Saved once before the loop, so the reads find a stored value and do not fall back on the
    // default.
    store.saver->saveIntParameter("Coins", 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.saver->getIntParameter("Coins", 0));
}
BENCHMARK(BM_GetIntParameter);

void BM_GetIntParameter_Bare(benchmark::State& state) {
    RawStore raw("bare_get_int.sqlite3");
    const std::string key = "Coins";
    raw.put(key, 0, nullptr, 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.number(key));
}
BENCHMARK(BM_GetIntParameter_Bare);

// Each pass makes three lookups and one MD5: value, salt index, stored digest, then the digest
// worked out again from the first two. The single save before the loop leaves salt index 1, so the
// check hashes 1234 with the second salt. A mismatch would yield 0 in place of the value.
void BM_RawGetInt(benchmark::State& state) {
    RawStore raw("raw_get_int.sqlite3");
    const std::string key = "Coins";
    raw.save(key, "int", 0, nullptr, 1234, "1234");
    for (auto _ : state) {
        int v = raw.number(key);
        int salt = raw.number(key + "_used_key");
        std::string stored = raw.text(key + "_encryption_check");
        bool ok = stored == raw.md5.hex(digestText(key, "int", salt, std::to_string(v)));
        benchmark::DoNotOptimize(ok ? v : 0);
    }
}
BENCHMARK(BM_RawGetInt);

/// A record of each kind serialised and saved, against the same text written raw (the raw side
/// does not even serialise).
template <class Record>
void saveRecord(benchmark::State& state, Record& record) {
    // The library may call a benchmark several times while it settles on an iteration count; each
    // call starts again from an empty file.
    GameStore store("save_record.sqlite3");
    for (auto _ : state)
        store.saver->saveStringParameter(record.defaultSerializedId(), record.serializedItem());
}

template <class Record>
void bareSaveRecord(benchmark::State& state, Record& record) {
    RawStore raw("bare_save_record.sqlite3");
    // Key and text are made before the loop, which leaves the single statement as the only thing
    // timed.
    const std::string key = record.defaultSerializedId();
    const std::string text = record.serializedItem();
    for (auto _ : state)
        raw.put(key, 2, &text, 0);
}

// The record's text is the same on each pass, but the salt moves on, so the digest and salt rows
// still change.
template <class Record>
void rawSaveRecord(benchmark::State& state, Record& record) {
    RawStore raw("raw_save_record.sqlite3");
    const std::string key = record.defaultSerializedId();
    const std::string text = record.serializedItem();
    for (auto _ : state)
        raw.save(key, "string", 2, &text, 0, text);
}

// This and the makers below set a few fields and leave the rest at their defaults, so the length
// of the serialised text stays the same from run to run.
fm::SimpleItem item() {
    fm::SimpleItem i;
    i.Id = 101;
    i.level = 2;
    i.Quantity = 1;
    return i;
}
fm::SimpleLevel level() {
    fm::SimpleLevel l;
    l.SceneID = 12;
    l.Score = 3;
    l.isUnlocked = true;
    return l;
}
fm::SimpleAchievment achievement() {
    fm::SimpleAchievment a;
    a.Id = "CompleteLevels500";
    a.Increments = 321;
    return a;
}
fm::SimpleEvent event() {
    fm::SimpleEvent e;
    e.name = "InterstitialAds";
    e.currentOccurences = 2;
    return e;
}
fm::SimpleCollectionableObject collectable() {
    fm::SimpleCollectionableObject c;
    c._id = "goldenFeather";
    c._isCollected = true;
    return c;
}

// Defines and registers three benchmarks per record kind: through SaverManager, bare, and raw with
// integrity records. The record is a named local because the templates take it by non-const
// reference. The body ends in its own semicolon, so uses of the macro need none.
#define FM_RECORD_BENCH(Name, make)                         \
    void BM_SaveRecord_##Name(benchmark::State& s) {        \
        auto r = make();                                    \
        saveRecord(s, r);                                   \
    }                                                       \
    BENCHMARK(BM_SaveRecord_##Name);                        \
    void BM_SaveRecord_##Name##_Bare(benchmark::State& s) { \
        auto r = make();                                    \
        bareSaveRecord(s, r);                               \
    }                                                       \
    BENCHMARK(BM_SaveRecord_##Name##_Bare);                 \
    void BM_RawSaveRecord_##Name(benchmark::State& s) {     \
        auto r = make();                                    \
        rawSaveRecord(s, r);                                \
    }                                                       \
    BENCHMARK(BM_RawSaveRecord_##Name);

// The first argument only forms the benchmark's name; the second is the maker function called for
// the record.
FM_RECORD_BENCH(Item, item)
FM_RECORD_BENCH(Level, level)
FM_RECORD_BENCH(Achievment, achievement)
FM_RECORD_BENCH(Event, event)
FM_RECORD_BENCH(Collectable, collectable)

void BM_SaveRecord_PlayerStats(benchmark::State& state) {
    GameStore store("save_player.sqlite3");
    // PlayerManager is a component and needs an object in a World to live on, so it cannot come
    // from a maker function like the records above.
    auto& player = store.world->createObject("Player").addComponent<fm::PlayerManager>();
    for (auto _ : state)
        store.saver->saveStringParameter(player.defaultSerializedId(),
                                         player.serializedPlayerStats());
}
BENCHMARK(BM_SaveRecord_PlayerStats);

void BM_SaveRecord_PlayerStats_Bare(benchmark::State& state) {
    eng::TypeRegistry types;
    // This World has no services or store; it is there only to host the component long enough to
    // produce its text.
    eng::World world({"data", 1, &types});
    auto& player = world.createObject("Player").addComponent<fm::PlayerManager>();
    RawStore raw("bare_save_player.sqlite3");
    // Serialised once, outside the loop, whereas the SaverManager case above does it on each pass.
    const std::string text = player.serializedPlayerStats();
    for (auto _ : state)
        raw.put("playerStats", 2, &text, 0);
}
BENCHMARK(BM_SaveRecord_PlayerStats_Bare);

void BM_RawSaveRecord_PlayerStats(benchmark::State& state) {
    eng::TypeRegistry types;
    eng::World world({"data", 1, &types});
    auto& player = world.createObject("Player").addComponent<fm::PlayerManager>();
    RawStore raw("raw_save_player.sqlite3");
    // Written out by hand, where the SaverManager case asks the component for its id. It enters
    // the digest and the names of the two integrity rows too.
    const std::string key = "playerStats";
    const std::string text = player.serializedPlayerStats();
    for (auto _ : state)
        raw.save(key, "string", 2, &text, 0, text);
}
BENCHMARK(BM_RawSaveRecord_PlayerStats);

}  // namespace
