// GameManager: the coin purse, the global score, the game reset and the diagnostic log.
#pragma once

#include "core/AbstractObservable.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class SaverManager;

class GameManager : public AbstractObservable {
public:
    int coins = 0;
    int globalScore = 0;
    /// Wipes all progress each time the scene starts (a scene switch for testing).
    bool resetGameValueStartUp = false;
    bool enableDebugLog = true;
    /// Keeps debug-only scene objects alive.
    bool debugMode = true;
    /// The last change of the global score, for the score widget's gain effect.
    int lastScoreDelta = 0;

    /// Resets first when asked, then reads "Coins" and "Score" through the integrity check.
    void start() override;

    /// Adds, tells the "coins" observers and saves "Coins". No check of the purse.
    void AddCoins(int coins_p);
    void RemoveCoins(int coins_p);
    /// AddCoins, then the coin message and coin burst through the scene's ICoinsEffect when
    /// the scene has one.
    void AddCoinsWithEffect(int coins_p);
    /// The coin message of AddCoinsWithEffect: "You earned 15 coins !" in the table's language.
    std::string coinsEarnedMessage(int coins_p);

    void SetGlobalScore(int score);
    void AddPointsScore(int score);
    int getLastScoreDelta() const { return lastScoreDelta; }
    void resetLastScoreDelta() { lastScoreDelta = 0; }

    /// Registers under "coins" and refreshes every coin observer at once.
    void setCoinsObserver(IObserver* obs);
    void removeCoinsObserver(IObserver* obs);
    void setScoreObserver(IObserver* obs);
    void removeScoreObserver(IObserver* obs);

    /// Wipes all progress: the purse, the score, the store, and each manager's records.
    void ResetGameValues();
    /// Asks the program to end.
    void Quit();

    /// "[callerName]debug" at info, warning or error level, only while enableDebugLog is set.
    void Log(const std::string& callerName, const std::string& debug) const;
    void LogWarn(const std::string& callerName, const std::string& debug) const;
    void LogError(const std::string& callerName, const std::string& debug) const;

    static void describe(eng::TypeInfo<GameManager>& t);

private:
    SaverManager* saver();
    void coinsChanged();
};

}  // namespace fm
