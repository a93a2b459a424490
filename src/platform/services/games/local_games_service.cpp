/*
 * Keeps leaderboards and achievements in a SQLite database, falling back to one in memory when the
 * file cannot be used. Reports are ignored until authenticate has set signedIn_, and each accepted
 * one runs through writeOne as a transaction of its own. The screen methods read the tables afresh
 * and hand the rows to the screen listener.
 */
#include "platform/services/games/local_games_service.h"

#include "base/log.h"

#include <sqlite3.h>

namespace fm::platform::games {

namespace {
// The primary keys are what the ON CONFLICT clauses below rely on: one row per player on each
// board, and one per achievement.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard (board TEXT NOT NULL, player TEXT NOT NULL, "
    "score INTEGER NOT NULL, PRIMARY KEY (board, player));"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, steps INTEGER NOT NULL, "
    "unlocked INTEGER NOT NULL);";
// Here score is the stored value and excluded.score the new one: with 70 stored, 50 leaves 70 and
// 90 replaces it. The player is ?4 because writeOne binds ?1 to ?3 the same way for every
// statement.
constexpr const char* kBestScore =
    "INSERT INTO leaderboard (board, player, score) VALUES (?1, ?4, ?2) "
    "ON CONFLICT (board, player) DO UPDATE SET score = MAX(score, excluded.score)";
// On an existing row only unlocked changes, so the steps counted so far survive, and an unlocked
// achievement never locks again.
constexpr const char* kUnlock =
    "INSERT INTO achievements (id, steps, unlocked) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (id) DO UPDATE SET unlocked = MAX(unlocked, excluded.unlocked)";
// Adds to the stored count: 3 steps and then 2 give 5. The unlocked flag of an existing row is
// left alone.
constexpr const char* kIncrement =
    "INSERT INTO achievements (id, steps, unlocked) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (id) DO UPDATE SET steps = steps + excluded.steps";

/// Owns a prepared statement for the length of one call.
struct Statement {
    sqlite3_stmt* s = nullptr;
    // If preparing fails, s stays null; users check it before binding or stepping, and finalizing
    // null does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
};
}  // namespace

LocalGamesService::LocalGamesService(const std::filesystem::path& file, std::string playerName)
    : file_(file.string()), player_(std::move(playerName)) {
    // An empty path goes straight to the memory database without a warning.
    if (!file_.empty() && open(file_)) return;
    if (!file_.empty())
        eng::log::warn("games: cannot use {}; the scores of this run are kept in memory only",
                       file_);
    open(":memory:");
}

LocalGamesService::~LocalGamesService() {
    sqlite3_close(db_);
}

bool LocalGamesService::open(const std::string& path) {
    // SQLite can hand back a handle even when opening fails, so the one from a failed attempt is
    // released before the next. Closing null does nothing.
    sqlite3_close(db_);
    db_ = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        eng::log::warn("games: {}: {}", path, db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    // A lock held by another connection is waited for up to 1000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 1000);
    // Opening alone does not prove the file usable: SQLite may notice that it is not a database
    // only at the first statement, so a failed schema counts as a failed open.
    return exec(kSchema);
}

bool LocalGamesService::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    eng::log::warn("games: {}: {}", file_.empty() ? "memory" : file_,
                   message ? message : sqlite3_errmsg(db_));
    // Text from sqlite3_exec belongs to the caller and must go back through sqlite3_free, which
    // accepts null.
    sqlite3_free(message);
    return false;
}

bool LocalGamesService::writeOne(const char* sql, const std::string& text, std::int64_t number,
                                 int flag) {
    // IMMEDIATE takes the write lock at the start, so a busy database fails here, before there is
    // anything to undo.
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = false;
    {
        // The inner block finalizes the statement before the COMMIT or ROLLBACK below.
        Statement st(db_, sql);
        if (st.s) {
            sqlite3_bind_text(st.s, 1, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st.s, 2, number);
            sqlite3_bind_int(st.s, 3, flag);
            // The count is the highest parameter number, so it is 4 for kBestScore, though that
            // skips ?3, and 3 for the achievement statements.
            if (sqlite3_bind_parameter_count(st.s) >= 4)
                sqlite3_bind_text(st.s, 4, player_.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(st.s) == SQLITE_DONE;
        }
    }
    if (!ok) {
        eng::log::warn("games: cannot record {} in {}: {}", text, file_, sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return false;
    }
    // True means the commit itself succeeded, not merely the insert.
    return exec("COMMIT");
}

void LocalGamesService::authenticate(std::function<void(SignInStatus)> done) {
    signedIn_ = true;
    if (done) done(SignInStatus::Success);
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    // When signed out nothing is written, and the callback still runs, with false.
    const bool ok = signedIn_ && writeOne(kBestScore, leaderboardId, score, 0);
    if (done) done(ok);
}

void LocalGamesService::reportProgress(const std::string& achievementId, double progress) {
    // Partial progress is not stored: 99.5 writes nothing, while 100 records the achievement as
    // unlocked.
    if (signedIn_ && progress >= 100.0) writeOne(kUnlock, achievementId, 0, 1);
}

void LocalGamesService::incrementAchievement(const std::string& achievementId, int steps) {
    if (signedIn_) writeOne(kIncrement, achievementId, steps, 0);
}

std::vector<LeaderboardEntry> LocalGamesService::leaderboard(
    const std::string& leaderboardId) const {
    std::vector<LeaderboardEntry> entries;
    // Players with equal scores come in no fixed order.
    Statement st(db_, "SELECT player, score FROM leaderboard WHERE board = ?1 ORDER BY score DESC");
    if (!st.s) return entries;
    sqlite3_bind_text(st.s, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    // Any result but a row ends the loop, so an error part way returns the rows read so far.
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st.s, 0);
        entries.push_back(
            {name ? reinterpret_cast<const char*>(name) : "", sqlite3_column_int64(st.s, 1)});
    }
    return entries;
}

std::vector<AchievementEntry> LocalGamesService::achievements() const {
    std::vector<AchievementEntry> entries;
    Statement st(db_, "SELECT id, steps, unlocked FROM achievements ORDER BY id");
    while (st.s && sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* id = sqlite3_column_text(st.s, 0);
        entries.push_back({id ? reinterpret_cast<const char*>(id) : "", sqlite3_column_int(st.s, 1),
                           sqlite3_column_int(st.s, 2) != 0});
    }
    return entries;
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) {
    // The list is a temporary that lives only for this call, so a listener that needs it later
    // must copy it.
    if (screens_) screens_->showLeaderboardScreen(leaderboardId, leaderboard(leaderboardId));
}

void LocalGamesService::showAchievements() {
    if (screens_) screens_->showAchievementsScreen(achievements());
}

}  // namespace fm::platform::games
