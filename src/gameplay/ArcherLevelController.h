// ArcherLevelController: the level session: counts hits, gathers experience and coins, ends on
// the last target, the last arrow or the countdown, scores the stars and opens the result.
#pragma once

#include "core/AbstractObservable.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"

#include <string>

namespace eng {
class Text;
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class CallLoadScene;
class InterstitialAdsEvent;
class ScreenFaderInOut;
class SetScore;
class CalculateScore;
class FL_LevelResultController;
class WeaponManager;

/// Observers hear "sessionStart" and "sessionFinished". Only the first end after a start
/// counts; hits and shots are counted in every state.
class ArcherLevelController : public AbstractObservable {
public:
    int m_points = 0;
    int m_xpGained = 0;
    int m_coinsGained = 0;
    eng::Ref<eng::Text> m_scoreDisplayNotVR;
    eng::Ref<eng::Transform> m_winCardboardPosition;
    /// The result screen; optional.
    eng::Ref<FL_LevelResultController> m_NotVRlevelResultDisplay;
    eng::Ref<InterstitialAdsEvent> m_interstitialAds;
    eng::Ref<ScreenFaderInOut> screenFader;
    /// Run when the last arrow has hit something.
    eng::SceneEvent m_noMoreArrows;
    eng::Ref<fm::SetScore> scoreSetter;
    /// The scene loader of this object; navigation goes through the scenes manager without it.
    eng::Ref<CallLoadScene> sceneLoader;
    std::string interstitialMethodName;
    bool sessionRunning = false;

    /// Takes the SetScore and CallLoadScene of this object and shows the targets-hit line.
    void start() override;

    void StartSession();
    void SessionFinishedAfter(float delay);
    /// Lowers the bow, fades out and in, and opens the result panel 2 s later.
    void SessionFinished();
    /// Scores the stars, records the result, plays the victory or defeat, pays the coins and
    /// opens the result screen.
    void ShowResultPanel();

    void AddPoints(int points_p);
    void RemovePoints(int points_p);
    int GetPoints() const { return m_points; }
    void AddXp(int xp_p) { m_xpGained += xp_p; }
    void AddCoins(int coins_p) { m_coinsGained += coins_p; }
    void RegisterTarget() { refreshTargetsLine(); }
    void LastArrowShot() { m_noMoreArrows.invoke(); }

    /// Navigation from the result screen, each behind the interstitial gate: the main scene,
    /// this level again, the next level of the registry.
    void LoadMainMenu();
    void ReplayLevel();
    void PlayNextlevel();
    void InterstitialAdFinished();
    void SetScore(int score_p);

    /// The current weapon of the scene's player, or nullptr.
    WeaponManager* currentWeapon() const;
    int numberTargets() const;
    /// The level's display name: "Level 3" in the table's language; empty without a registry
    /// or when the level is not in it.
    std::string levelName() const;

    static void describe(eng::TypeInfo<ArcherLevelController>& t);

private:
    void refreshTargetsLine();
    bool gate(const char* methodName);
    void playEndAnimation(int stars);
    void moveCameraToWinPosition();
    void report(int stars, int shots);
};

}  // namespace fm
