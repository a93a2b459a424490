// PlayService: the games service of the run: sign-in at start, the best-score leaderboard,
// achievements, and their screens in the game's own panel.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"
#include "platform/services/games/games_service.h"

#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class GamesPanel;

/// One live instance per run (kept by the World's PlatformServices); a second destroys itself.
/// Posts the global score whenever the game manager reports a new one.
class PlayService : public eng::Component,
                    public IObserver,
                    public platform::games::ScreenListener {
public:
    eng::Ref<eng::Text> _debugText;
    /// Where the screens are shown; found by type in the loaded scenes when unset.
    eng::Ref<GamesPanel> screensPanel;
    /// Called after every sign-in result and every sign-out.
    eng::SceneEvent EventSignInOut;

    static constexpr const char* leaderboard_best_score = "leaderboard_best_score";

    /// The live service, or nullptr.
    static PlayService* Instance(eng::World& world);

    void awake() override;
    /// Takes the service's screens, signs in and posts the current global score.
    void start() override;
    void onDestroy() override;

    void SignIn();
    void SignOut();
    bool IsSignedIn();
    void PostScore(int score);
    void ShowLeaderboard();
    void UnlockAchivment(const std::string& id);
    void IncrementAchievment(const std::string& id, int step);
    void ShowAchievmentsUI();

    void UpdateFromChange(const std::optional<std::string>& arg) override;
    void showLeaderboardScreen(
        const std::string& leaderboardId,
        const std::vector<platform::games::LeaderboardEntry>& entries) override;
    void showAchievementsScreen(
        const std::vector<platform::games::AchievementEntry>& entries) override;

    static void describe(eng::TypeInfo<PlayService>& t);

private:
    platform::games::GamesService& games();
    GamesPanel* panel();
    void log(const std::string& text);
    bool live_ = false;
};

}  // namespace fm
