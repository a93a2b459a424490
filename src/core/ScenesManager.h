// ScenesManager: the level registry and stages, level results and unlocking, scene arrivals.
#pragma once

#include "core/AbstractObservable.h"
#include "core/GameStage.h"
#include "core/SimpleLevel.h"
#include "core/SimpleLevelResult.h"

#include <string>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class GameManager;
class SaverManager;

/// Observers register under a level's SceneID in decimal and hear when that level is
/// unlocked, becomes unlockable or is reset.
class ScenesManager : public AbstractObservable {
public:
    std::string mainSceneName = "MainScene";
    std::string loadingToolTipsSceneName = "Loading_Scene";
    std::string emptyMediumRoomSceneName = "MediumRoomEmpty_Scene";
    std::vector<GameStage> stages;
    /// The level registry, in menu order.
    std::vector<SimpleLevel> levels;
    /// The one observer told when a level result is ready.
    eng::Ref<IObserver> LevelResultObserver;
    std::string levelToLoad;
    bool isCurrentMainScene = false;
    bool isLoading = false;
    bool showLevelResult = false;
    SimpleLevelResult levelResult;

    /// Starts hearing single-mode scene loads.
    void awake() override;
    /// Loads every level's saved record (when saving is on) and notes whether this is the
    /// main scene.
    void start() override;

    /// The first level with that id, or nullptr with an error log.
    SimpleLevel* getLevelFromId(int levelId);
    /// The id of the first level not unlocked, or -1.
    int lastLevelUnlocked() const;
    /// Whether the level after the last result's level exists and is unlocked.
    bool isNextLevelUnlocked();
    void SaveLevel(SimpleLevel& level);
    void LoadItem(SimpleLevel& level);

    /// Keeps the result, applies its score and coins, and shows it once the main scene is back.
    void SetLevelResults(const SimpleLevelResult& levelResult_p);
    /// As SetLevelResults, then tells the result observer 0.1 s later without a scene change.
    void SetAndShowLevelResults(const SimpleLevelResult& levelResult_p);
    const SimpleLevelResult& getLevelResult() const { return levelResult; }
    void setLevelResultObserver(IObserver* obs) { LevelResultObserver.reset(obs); }
    void NotifyLevelResultObserver();

    /// Keeps the best score (adding the gain to the global score) and unlocks the next level
    /// by its rule, behind the stage gate when the next level opens a stage.
    void SetLevelScore(int levelId, int score);
    /// Unlocks the level, marks the next one unlockable, saves and notifies both.
    void UnlockLevel(int levelId);
    /// Locks every level but the first and clears every score, saving nothing.
    void ResetAll();
    bool isMainScene() const { return isCurrentMainScene; }
    /// Called by a level scene's start-up once its objects exist: the main scene is no longer
    /// current (and the loading screen goes away, once the loading scene has one).
    void OnLevelAdditiveLoaded();

    /// The steps after each single-mode scene load.
    void onSceneLoaded(const std::string& sceneName, int buildIndex);

    static void describe(eng::TypeInfo<ScenesManager>& t);

private:
    GameManager* gameManager();
    SaverManager* saver();
    void notifyLevel(const SimpleLevel& level) { NotifyObserver(std::to_string(level.SceneID)); }
};

}  // namespace fm
