/*
 * Implements the fake games service: each request is appended to calls as text, and callbacks run
 * before the method returns, with the answer the test has set. No scores or achievements are kept,
 * so the screens are shown with empty lists.
 */
#include "platform/services/games/games_service.h"

#include <fmt/format.h>

namespace fm::platform::games {

const char* toString(SignInStatus s) {
    switch (s) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::Canceled:
            return "Canceled";
        default:
            return "InternalError";
    }
}

void RecordingGamesService::authenticate(std::function<void(SignInStatus)> done) {
    calls.push_back("authenticate");
    // Updated before the callback, so isAuthenticated() already agrees with the status passed to
    // it. Any status but Success also ends an earlier sign-in.
    signedIn = status == SignInStatus::Success;
    if (done) done(status);
}

void RecordingGamesService::signOut() {
    calls.push_back("signOut");
    signedIn = false;
}

void RecordingGamesService::reportScore(std::int64_t score, const std::string& leaderboardId,
                                        std::function<void(bool)> done) {
    // Recorded and answered whether or not anyone is signed in; only accept decides the answer.
    calls.push_back(fmt::format("reportScore:{}:{}", score, leaderboardId));
    if (done) done(accept);
}

void RecordingGamesService::reportProgress(const std::string& achievementId, double progress) {
    calls.push_back(fmt::format("progress:{}:{}", achievementId, progress));
}

void RecordingGamesService::incrementAchievement(const std::string& achievementId, int steps) {
    calls.push_back(fmt::format("increment:{}:{}", achievementId, steps));
}

void RecordingGamesService::showLeaderboard(const std::string& leaderboardId) {
    calls.push_back("showLeaderboard:" + leaderboardId);
    if (screens_) screens_->showLeaderboardScreen(leaderboardId, {});
}

void RecordingGamesService::showAchievements() {
    calls.push_back("showAchievements");
    if (screens_) screens_->showAchievementsScreen({});
}

}  // namespace fm::platform::games
