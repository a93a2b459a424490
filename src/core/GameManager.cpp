/*
 * Holds the purse and the score in memory, tells observers when they change and saves them through
 * the SaverManager. The methods that change a value update the field first, then notify, then
 * save, so an observer that reads the field back sees the new value. Sibling managers are looked
 * up through the registry at each use; when one is absent, its part (saving, translating,
 * resetting scenes) is skipped and the rest goes on.
 */
#include "core/GameManager.h"

#include "base/log.h"
#include "core/ICoinsEffect.h"
#include "core/IGameReset.h"
#include "core/LangManager.h"
#include "core/ManagersRefs.h"
#include "core/SaverManager.h"
#include "core/ScenesManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

namespace {
// 32-bit wrap-around, as the purse and score arithmetic has always behaved (no UB on overflow).
int wrapAdd(int a, int b) {
    // Unsigned arithmetic wraps by definition, so 2147483647 + 1 comes back as -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
int wrapSub(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
}  // namespace

SaverManager* GameManager::saver() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    return refs ? refs->saverManager.get() : nullptr;
}

void GameManager::start() {
    // The reset runs before the reads below, so they see the store as the reset left it instead of
    // bringing old values back into the fields.
    if (resetGameValueStartUp) ResetGameValues();
    if (SaverManager* s = saver()) {
        coins = s->getIntParameter("Coins", 0);
        globalScore = s->getIntParameter("Score", 0);
    }
}

void GameManager::AddCoins(int coins_p) {
    coins = wrapAdd(coins, coins_p);
    coinsChanged();
}

void GameManager::RemoveCoins(int coins_p) {
    coins = wrapSub(coins, coins_p);
    coinsChanged();
}

// Shared tail of AddCoins and RemoveCoins; coins must already hold the new value, because it is
// what gets saved.
void GameManager::coinsChanged() {
    NotifyObserver("coins");
    if (SaverManager* s = saver()) s->saveIntParameter("Coins", coins);
}

std::string GameManager::coinsEarnedMessage(int coins_p) {
    ManagersRefs* refs = ManagersRefs::instance(world());
    LangManager* lang = refs ? refs->langManager.get() : nullptr;
    // Without a LangManager each key stands for itself, so 15 coins still read "You earned 15
    // coins !".
    auto tr = [lang](const std::string& key) { return lang ? lang->GetTraduction(key) : key; };
    return tr("You earned") + " " + std::to_string(coins_p) + " " + tr("coins !");
}

void GameManager::AddCoinsWithEffect(int coins_p) {
    AddCoins(coins_p);
    // The message boxes belong to each scene, so they are looked for in the loaded scenes.
    ICoinsEffect* box = world().findObjectOfType<ICoinsEffect>();
    // The coins are already added and saved at this point, so a missing box costs only the
    // message.
    if (!box) {
        Log(name(), "No message box in this scene: " + std::to_string(coins_p) +
                        " coins added without the message");
        return;
    }
    box->ShowCoinsEffect(coinsEarnedMessage(coins_p));
}

void GameManager::SetGlobalScore(int score) {
    // Taken before globalScore is overwritten and before observers are told, so they can read the
    // change: going from 30 to 50 gives 20, from 50 to 30 gives -20.
    lastScoreDelta = wrapSub(score, globalScore);
    globalScore = score;
    NotifyObserver("score");
    if (SaverManager* s = saver()) s->saveIntParameter("Score", globalScore);
}

void GameManager::AddPointsScore(int score) {
    lastScoreDelta = score;
    globalScore = wrapAdd(globalScore, score);
    NotifyObserver("score");
    if (SaverManager* s = saver()) s->saveIntParameter("Score", globalScore);
}

void GameManager::setCoinsObserver(IObserver* obs) {
    addObserver(obs, "coins");
    // Notifying right after registration lets the new observer show the current purse without
    // waiting for the next change.
    NotifyObserver("coins");
}
void GameManager::removeCoinsObserver(IObserver* obs) {
    removeObserver(obs, "coins");
}
void GameManager::setScoreObserver(IObserver* obs) {
    addObserver(obs, "score");
    NotifyObserver("score");
}
void GameManager::removeScoreObserver(IObserver* obs) {
    removeObserver(obs, "score");
}

void GameManager::ResetGameValues() {
    coins = 0;
    // This also notifies, saves a zero "Score" and records the drop, so a score of 40 leaves
    // lastScoreDelta at -40. It comes before resetAll, so the store is cleared after that write.
    SetGlobalScore(0);
    notifyAll();
    ManagersRefs* refs = ManagersRefs::instance(world());
    if (!refs) return;
    if (SaverManager* s = refs->saverManager.get()) s->resetAll();
    if (ScenesManager* scenes = refs->scenesManager.get()) scenes->ResetAll();
    // The search starts at the registry's own object, so an IGameReset placed elsewhere in the
    // scene is not called.
    for (IGameReset* m : refs->gameObject().getComponentsInChildren<IGameReset>(true))
        m->onGameReset();
}

void GameManager::Quit() {
    world().quit();
}

void GameManager::Log(const std::string& callerName, const std::string& debug) const {
    if (enableDebugLog) eng::log::info("[{}]{}", callerName, debug);
}
void GameManager::LogWarn(const std::string& callerName, const std::string& debug) const {
    if (enableDebugLog) eng::log::warn("[{}]{}", callerName, debug);
}
void GameManager::LogError(const std::string& callerName, const std::string& debug) const {
    if (enableDebugLog) eng::log::error("[{}]{}", callerName, debug);
}

void GameManager::describe(eng::TypeInfo<GameManager>& t) {
    t.base<AbstractObservable>()
        .field("coins", &GameManager::coins)
        .field("globalScore", &GameManager::globalScore)
        .field("resetGameValueStartUp", &GameManager::resetGameValueStartUp)
        .field("enableDebugLog", &GameManager::enableDebugLog)
        .field("debugMode", &GameManager::debugMode)
        .field("lastScoreDelta", &GameManager::lastScoreDelta)
        .method("AddCoins", &GameManager::AddCoins)
        .method("RemoveCoins", &GameManager::RemoveCoins)
        .method("AddCoinsWithEffect", &GameManager::AddCoinsWithEffect)
        .method("SetGlobalScore", &GameManager::SetGlobalScore)
        .method("AddPointsScore", &GameManager::AddPointsScore)
        .method("ResetGameValues", &GameManager::ResetGameValues)
        .method("Quit", &GameManager::Quit)
        .priority(-600);
}

}  // namespace fm
