// LocalGamesService: the desktop's games service: a local profile, and the best scores and
// achievements kept in an SQLite file of the save folder.
#pragma once

#include "platform/services/games/games_service.h"

#include <filesystem>

struct sqlite3;

namespace fm::platform::games {

/// Signs in at once as the local profile. Each report is one transaction; a file that cannot be
/// opened is reported and the service keeps its tables in memory for the run.
class LocalGamesService final : public GamesService {
public:
    /// An empty path keeps everything in memory.
    LocalGamesService(const std::filesystem::path& file, std::string playerName);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void authenticate(std::function<void(SignInStatus)> done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void signOut() override { signedIn_ = false; }
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievementId, double progress) override;
    void incrementAchievement(const std::string& achievementId, int steps) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;

    /// The board's entries, best first.
    std::vector<LeaderboardEntry> leaderboard(const std::string& leaderboardId) const;
    std::vector<AchievementEntry> achievements() const;

private:
    bool open(const std::string& path);
    bool exec(const char* sql);
    /// Runs one statement with bound text and integer parameters inside a transaction.
    bool writeOne(const char* sql, const std::string& text, std::int64_t number, int flag);

    sqlite3* db_ = nullptr;
    std::string file_;
    std::string player_;
    bool signedIn_ = false;
};

}  // namespace fm::platform::games
