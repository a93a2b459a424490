/*
 * Runs the level progression and the scene changes. A result can raise the level's best score, may
 * unlock the next level and is announced to one observer. A requested load sets levelToLoad, fades
 * out and replaces the current scene; for a level the replacement is the loading scene, whose
 * arrival starts the sequence that adds the level and its surroundings. onSceneLoaded ends the
 * replacement: it fades in, clears isLoading and, in the main scene, announces a result still
 * waiting in showLevelResult. Other managers are looked up at each use and may be absent.
 */
#include "core/ScenesManager.h"

#include "base/log.h"
#include "core/Analytics.h"
#include "core/GameManager.h"
#include "core/IScreenFader.h"
#include "core/LoadingSceneController.h"
#include "core/ManagersRefs.h"
#include "core/SaverManager.h"
#include "core/TimerManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace fm {

GameManager* ScenesManager::gameManager() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    return refs ? refs->gameManager.get() : nullptr;
}

SaverManager* ScenesManager::saver() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    return refs ? refs->saverManager.get() : nullptr;
}

IScreenFader* ScenesManager::screenFader() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    return refs ? refs->manager<IScreenFader>() : nullptr;
}

void ScenesManager::awake() {
    world().scenes().addSceneLoadedListener(
        *this, [this](const std::string& name, int index) { onSceneLoaded(name, index); });
}

// Saved records are read before the environment check. With no saver, or with saveProgression off,
// the levels keep the values from the scene data.
void ScenesManager::start() {
    SaverManager* s = saver();
    if (s && s->saveProgression)
        for (SimpleLevel& level : levels)
            LoadItem(level);
    eng::Scene* active = world().scenes().activeScene();
    isCurrentMainScene = active && active->name() == mainSceneName;
    if (active) loadEnvironmentBeside(active->name());
}

void ScenesManager::loadEnvironmentBeside(const std::string& sceneName) {
    // A level started on its own (the first scene of the run) stands in the shared
    // environment too, as it does when it arrives through the loading scene.
    bool isLevel = std::any_of(levels.begin(), levels.end(), [&](const SimpleLevel& level) {
        return level.SceneName == sceneName;
    });
    eng::SceneManager& scenes = world().scenes();
    // Skips the load when the environment scene is already there, which would otherwise stand
    // twice, and when its name matches no scene.
    if (isLevel && !scenes.getSceneByName(emptyMediumRoomSceneName) &&
        scenes.exists(emptyMediumRoomSceneName))
        scenes.loadSceneAdditiveAsync(emptyMediumRoomSceneName);
}

SimpleLevel* ScenesManager::findLevel(int levelId) {
    for (SimpleLevel& level : levels)
        if (level.SceneID == levelId) return &level;
    return nullptr;
}

// For callers that expect the id to exist. The message goes through the GameManager, so without
// one a miss is silent; findLevel is the variant that leaves reporting to its caller.
SimpleLevel* ScenesManager::getLevelFromId(int levelId) {
    if (SimpleLevel* level = findLevel(levelId)) return level;
    if (GameManager* gm = gameManager())
        gm->LogError(name(), "Level with id " + std::to_string(levelId) + " not found!");
    return nullptr;
}

// Goes by position in the list, not by id: with ids 1, 2, 3 and only 2 locked it returns 2, even
// though 3 is open.
int ScenesManager::lastLevelUnlocked() const {
    for (const SimpleLevel& level : levels)
        if (!level.isUnlocked) return level.SceneID;
    return -1;
}

bool ScenesManager::isNextLevelUnlocked() {
    SimpleLevel* next = getLevelFromId(levelResult.id + 1);
    return next && next->isUnlocked;
}

void ScenesManager::SaveLevel(SimpleLevel& level) {
    if (SaverManager* s = saver())
        s->saveStringParameter(level.defaultSerializedId(), level.serializedItem());
}

// An empty text stands for a record that is absent or did not verify, and the level then keeps its
// current state.
void ScenesManager::LoadItem(SimpleLevel& level) {
    SaverManager* s = saver();
    if (!s) return;
    std::string text = s->getStringParameter(level.defaultSerializedId());
    if (!text.empty()) level.LoadFromSaved(text);
}

// Only raises showLevelResult; the observer hears of the result when onSceneLoaded next finds the
// main scene current.
void ScenesManager::SetLevelResults(const SimpleLevelResult& levelResult_p) {
    levelResult = levelResult_p;
    SetLevelScore(levelResult_p.id, levelResult_p.score);
    if (GameManager* gm = gameManager()) gm->AddCoins(levelResult_p.pickedUpCoins);
    showLevelResult = true;
}

void ScenesManager::SetAndShowLevelResults(const SimpleLevelResult& levelResult_p) {
    SetLevelResults(levelResult_p);
    invoke("NotifyLevelResultObserver", 0.1f, [this] { NotifyLevelResultObserver(); });
    // SetLevelResults has just raised the flag. It is cleared because the call above already
    // announces the result, and the next arrival in the main scene would announce it again.
    showLevelResult = false;
}

void ScenesManager::NotifyLevelResultObserver() {
    if (IObserver* obs = LevelResultObserver.get()) obs->UpdateFromChange(std::nullopt);
}

// A score that is no improvement changes nothing on this level but is still tested against the
// next level's unlock rule.
void ScenesManager::SetLevelScore(int levelId, int score) {
    SimpleLevel* level = getLevelFromId(levelId);
    if (!level) return;
    if (level->Score < score) {
        // Only the gain is handed on: going from 2 to 3 adds 1, and the subtraction must come
        // before Score is overwritten.
        if (GameManager* gm = gameManager()) gm->AddPointsScore(score - level->Score);
        level->Score = score;
        SaveLevel(*level);
    }
    SimpleLevel* next = getLevelFromId(levelId + 1);
    if (!next || next->unlockType != SimpleLevel::UNLOCK_TYPE::PREVIOUS_SCORE ||
        score < next->valueToUnlock)
        return;
    // A level whose id is a multiple of LevelsPerStage ends its stage. If that constant were 10,
    // level 10 would give stage 11 / 10 = 1, the second entry of stages; level 9 would skip this
    // block.
    if (levelId % GameStage::LevelsPerStage == 0) {
        // The next level opens a new stage; a stage the array does not cover stays locked.
        std::size_t stage = static_cast<std::size_t>((levelId + 1) / GameStage::LevelsPerStage);
        // The sign needs its own test because division truncates toward zero: with ten levels per
        // stage, id -10 would give -9 / 10 = 0, which looks like a valid index.
        if (levelId < 0 || stage >= stages.size()) {
            eng::log::warn("{}: no stage {} for the level after {}; it stays locked", name(), stage,
                           levelId);
            return;
        }
        // Read after the gain was passed on above, so this result's own points can help to open
        // the stage. Without a GameManager the stage stays locked.
        GameManager* gm = gameManager();
        if (!gm || gm->globalScore < stages[stage].starsNeededToUnlock) return;
    }
    UnlockLevel(levelId + 1);
}

// Each level is changed, then saved, then announced, so observers are called after the new state
// was handed to the saver. A repeated call saves, notifies and posts the event again. The last
// level has no successor, and the second half is skipped.
void ScenesManager::UnlockLevel(int levelId) {
    SimpleLevel* level = getLevelFromId(levelId);
    if (!level) return;
    level->isUnlocked = true;
    SaveLevel(*level);
    notifyLevel(*level);
    if (SimpleLevel* next = getLevelFromId(levelId + 1)) {
        next->isUnlockable = true;
        SaveLevel(*next);
        notifyLevel(*next);
    }
    Analytics::post(world(), "Unlock_level" + std::to_string(level->SceneID));
}

void ScenesManager::ResetAll() {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Practice levels are always open: a reset must not shut them until the next start.
        const bool alwaysOpen = levels[i].unlockType == SimpleLevel::UNLOCK_TYPE::ALWAYS_UNLOCKED;
        // The first entry keeps its flag whatever its unlock type, so the registry order decides
        // which level survives a reset.
        if (i != 0 && !alwaysOpen) levels[i].isUnlocked = false;
        levels[i].Score = 0;
        notifyLevel(levels[i]);
    }
}

void ScenesManager::LoadLevel(int levelId) {
    if (isLoading) return;
    SimpleLevel* level = findLevel(levelId);
    if (!level) {
        eng::log::error("Error, the level of id {} could not be found", levelId);
        return;
    }
    startLevelLoad(level->SceneName);
}

// The name is not looked up in the registry, so a scene that is no registered level can be asked
// for too.
void ScenesManager::LoadLevel(const std::string& levelName) {
    if (isLoading) return;
    startLevelLoad(levelName);
}

void ScenesManager::startLevelLoad(const std::string& sceneName) {
    if (GameManager* gm = gameManager()) gm->Log(name(), "Loading scene " + sceneName);
    // Set before the fade because the loading scene's sequence reads it only later, after that
    // scene has replaced this one.
    levelToLoad = sceneName;
    fadeOutThen("LoadLoadingToolTipsScene", [this] { LoadLoadingToolTipsScene(); });
    // Blocks further requests during the fade as well as the load. It is cleared in onSceneLoaded,
    // or in loadSingle when the name matches no scene.
    isLoading = true;
}

void ScenesManager::LoadMainScene() {
    if (isLoading) return;
    levelToLoad = mainSceneName;
    fadeOutThen("LoadMainSceneNow", [this] { LoadMainSceneNow(); });
    isLoading = true;
}

void ScenesManager::fadeOutThen(const std::string& callName, std::function<void()> load) {
    IScreenFader* fader = screenFader();
    if (fader) fader->FadeOut();
    invoke(callName, fader ? fader->getFadeDuration() : 0.0f, std::move(load));
}

// Marks the load itself because it is also registered as a method and can be called without
// LoadMainScene before it.
void ScenesManager::LoadMainSceneNow() {
    isLoading = true;
    loadSingle("mainSceneName", mainSceneName);
}

void ScenesManager::LoadMainSceneAdditive() {
    loadSingle("mainSceneName", mainSceneName);
}

void ScenesManager::LoadLoadingToolTipsScene() {
    if (!loadingToolTipsSceneName.empty())
        loadSingle("loadingToolTipsSceneName", loadingToolTipsSceneName);
}

// The field argument serves the error text alone, naming the setting that holds the wrong scene
// name.
void ScenesManager::loadSingle(const char* field, const std::string& sceneName) {
    if (world().scenes().exists(sceneName)) {
        world().scenes().loadScene(sceneName);
        return;
    }
    // A wrong name in the scene data must not leave the player on a black screen for good.
    eng::log::error("{}: ScenesManager.{} \"{}\" names no scene; staying in this one", name(),
                    field, sceneName);
    // Undoes what the request did: new loads are accepted again and the faded-out screen comes
    // back.
    isLoading = false;
    if (IScreenFader* fader = screenFader()) fader->FadeIn();
}

eng::Sequence ScenesManager::LoadingLevelAdditiveAsynchronously() {
    // With no level requested, as when the loading scene is the first scene of the run, the
    // sequence ends after one frame and loads nothing.
    if (levelToLoad.empty()) {
        co_await eng::Wait::frame();
        co_return;
    }
    // Leaves the loading screen a moment to show before the level's objects are built.
    co_await eng::Wait::seconds(0.2f);
    ManagersRefs* refs = ManagersRefs::instance(world());
    if (TimerManager* timer = refs ? refs->timerManager.get() : nullptr) timer->StartTimer();
    world().scenes().loadSceneAdditiveAsync(levelToLoad);
    if (!emptyMediumRoomSceneName.empty())
        world().scenes().loadSceneAdditiveAsync(emptyMediumRoomSceneName);
    co_await eng::Wait::frame();
}

// The flag at the end is cleared even when no object carries the tag, as for a level started
// without the loading scene.
void ScenesManager::OnLevelAdditiveLoaded() {
    if (eng::GameObject* loading = world().findWithTag("Loading")) {
        if (auto* screen = loading->getComponent<LoadingSceneController>())
            screen->DestroyAnimation();
        else
            eng::log::warn("{}: \"{}\" is tagged Loading but has no LoadingSceneController", name(),
                           loading->name());
    }
    isCurrentMainScene = false;
}

void ScenesManager::fadeInArrival(const std::string& activeName) {
    IScreenFader* fader = screenFader();
    // The loading sequence starts with or without a fader, since the level's arrival depends on it
    // and the fade is only visual.
    if (activeName == loadingToolTipsSceneName) {
        if (fader) fader->FadeIn(0.5f);
        startSequence(LoadingLevelAdditiveAsynchronously());
    } else if (fader) {
        fader->FadeIn();
    }
}

// Ignores the name it is given and asks for the active scene, which decides the fade, the main
// scene flag and the result. With no active scene the name is empty.
void ScenesManager::onSceneLoaded(const std::string&, int buildIndex) {
    eng::Scene* active = world().scenes().activeScene();
    std::string activeName = active ? active->name() : std::string();
    if (GameManager* gm = gameManager()) gm->Log(name(), "New scene loaded : " + activeName);
    isCurrentMainScene = activeName == mainSceneName;
    fadeInArrival(activeName);
    isLoading = false;
    Analytics::post(world(), "Loaded level:" + std::to_string(buildIndex));
    if (isCurrentMainScene && showLevelResult) {
        invoke("NotifyLevelResultObserver", 0.1f, [this] { NotifyLevelResultObserver(); });
        // Cleared as soon as the call is queued, so one result is announced once and not at every
        // return to the main scene.
        showLevelResult = false;
    }
}

void ScenesManager::describe(eng::TypeInfo<ScenesManager>& t) {
    // LoadLevel is overloaded, so its address needs a typed pointer to select one version; the two
    // are registered under different names.
    void (ScenesManager::*loadLevelById)(int) = &ScenesManager::LoadLevel;
    void (ScenesManager::*loadLevelByName)(const std::string&) = &ScenesManager::LoadLevel;
    t.base<AbstractObservable>()
        .field("mainSceneName", &ScenesManager::mainSceneName)
        .field("loadingToolTipsSceneName", &ScenesManager::loadingToolTipsSceneName)
        .field("emptyMediumRoomSceneName", &ScenesManager::emptyMediumRoomSceneName)
        .field("stages", &ScenesManager::stages)
        .field("levels", &ScenesManager::levels)
        .field("LevelResultObserver", &ScenesManager::LevelResultObserver)
        .method("UnlockLevel", &ScenesManager::UnlockLevel)
        .method("LoadLevel", loadLevelById)
        .method("LoadLevelByName", loadLevelByName)
        .method("LoadMainScene", &ScenesManager::LoadMainScene)
        .method("LoadMainSceneNow", &ScenesManager::LoadMainSceneNow)
        .method("LoadMainSceneAdditive", &ScenesManager::LoadMainSceneAdditive)
        .method("OnLevelAdditiveLoaded", &ScenesManager::OnLevelAdditiveLoaded)
        .priority(-500);
}

}  // namespace fm
