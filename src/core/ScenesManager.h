// ScenesManager: the level registry and stages, level results and unlocking, and the scene
// loads behind the fader (main scene, loading scene, level plus environment scene).
#pragma once

#include "core/AbstractObservable.h"
#include "core/GameStage.h"
#include "core/SimpleLevel.h"
#include "core/SimpleLevelResult.h"
#include "engine/scene/sequence.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class GameManager;
class IScreenFader;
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

    /// Fades out, loads the loading scene, then the level and the environment scene beside it.
    /// Ignored while a load is under way; an id no level has is logged and changes nothing.
    void LoadLevel(int levelId);
    /// The same with the level's scene name given.
    void LoadLevel(const std::string& levelName);
    /// Fades out, then loads the main scene. Ignored while a load is under way.
    void LoadMainScene();
    /// Loads the main scene at once (single mode) and marks a load under way.
    void LoadMainSceneNow();
    /// Loads the main scene at once (single mode), without fade and without marking a load.
    void LoadMainSceneAdditive();
    /// Loads the loading scene (single mode) when it has a name.
    void LoadLoadingToolTipsScene();
    /// Once the loading scene is current: after 0.2 s, the level and the environment scene are
    /// loaded additively.
    eng::Sequence LoadingLevelAdditiveAsynchronously();
    /// Called by a level scene's start-up once its objects exist: the loading screen (the
    /// object tagged "Loading") fades away and the main scene is no longer current.
    void OnLevelAdditiveLoaded();

    /// The steps after each single-mode scene load.
    void onSceneLoaded(const std::string& sceneName, int buildIndex);

    static void describe(eng::TypeInfo<ScenesManager>& t);

private:
    GameManager* gameManager();
    SaverManager* saver();
    IScreenFader* screenFader();
    /// The first level with that id, or nullptr, without a log.
    SimpleLevel* findLevel(int levelId);
    void startLevelLoad(const std::string& sceneName);
    /// Starts the fader's fade-out and runs `load` once it is black (at once without a fader).
    void fadeOutThen(const std::string& callName, std::function<void()> load);
    void fadeInArrival(const std::string& activeName);
    /// A single-mode load of a scene that exists; otherwise logs and shows this scene again.
    void loadSingle(const char* field, const std::string& sceneName);
    /// Loads the environment scene beside a level scene that is current without it.
    void loadEnvironmentBeside(const std::string& sceneName);
    void notifyLevel(const SimpleLevel& level) { NotifyObserver(std::to_string(level.SceneID)); }
};

}  // namespace fm
