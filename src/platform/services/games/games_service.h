// GamesService: the games service as the game sees it: sign-in, a leaderboard, achievements,
// and the service's own screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fm::platform::games {

enum class SignInStatus { Success, Canceled, InternalError };
const char* toString(SignInStatus s);

struct LeaderboardEntry {
    std::string player;
    std::int64_t score = 0;
};

struct AchievementEntry {
    std::string id;
    int steps = 0;
    bool unlocked = false;
};

/// Where the service's screens go: on a desktop the game draws them in its own panels.
struct ScreenListener {
    virtual ~ScreenListener() = default;
    virtual void showLeaderboardScreen(const std::string& leaderboardId,
                                       const std::vector<LeaderboardEntry>& entries) = 0;
    virtual void showAchievementsScreen(const std::vector<AchievementEntry>& entries) = 0;
};

/// Each callback runs once; a screen request with no listener set is dropped.
class GamesService {
public:
    virtual ~GamesService() = default;
    virtual void authenticate(std::function<void(SignInStatus)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void signOut() = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    /// Progress 100 unlocks the achievement.
    virtual void reportProgress(const std::string& achievementId, double progress) = 0;
    virtual void incrementAchievement(const std::string& achievementId, int steps) = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;
    void setScreenListener(ScreenListener* listener) { screens_ = listener; }

protected:
    ScreenListener* screens_ = nullptr;
};

/// A fake for tests: records each request; sign-in answers `status`, score reports `accept`.
class RecordingGamesService final : public GamesService {
public:
    SignInStatus status = SignInStatus::Success;
    bool accept = true;
    bool signedIn = false;
    /// "authenticate", "signOut", "reportScore:<score>:<board>", "progress:<id>:<value>",
    /// "increment:<id>:<steps>", "showLeaderboard:<board>", "showAchievements".
    std::vector<std::string> calls;

    void authenticate(std::function<void(SignInStatus)> done) override;
    bool isAuthenticated() const override { return signedIn; }
    void signOut() override;
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievementId, double progress) override;
    void incrementAchievement(const std::string& achievementId, int steps) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;
};

}  // namespace fm::platform::games
