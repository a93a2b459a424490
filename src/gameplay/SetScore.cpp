/*
 * Gathers the stars, coins and XP of one play and passes them on when ValidateScore() is called.
 * The Submit methods only store their values, so they must run before it.
 */
#include "gameplay/SetScore.h"

#include "base/log.h"
#include "core/ScenesManager.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "gameplay/LevelParameters.h"

#include <charconv>

namespace fm {

void SetScore::start() {
    // Both names are assigned here whatever the fields held before start().
    finishLevelAchievment = "CompleteLevels";
    scoreAchievments = "GetStars";
}

void SetScore::SubmitScore(const std::string& _score) {
    int value = 0;
    auto [end, ec] = std::from_chars(_score.data(), _score.data() + _score.size(), value);
    // The whole text must be used up: "12" is taken, while "12a" stops early and is refused. Empty
    // text, a leading space or plus sign, and a number too large for int fail as well.
    if (ec != std::errc() || end != _score.data() + _score.size()) {
        eng::log::warn("{}: SetScore.SubmitScore: \"{}\" is not a whole number; score kept at {}",
                       name(), _score, score);
        return;
    }
    score = value;
}

void SetScore::ValidateScore() {
    ScenesManager* scenes = scenesOf(world());
    if (!scenes) return;
    LevelParameters* params = LevelParameters::instance(world());
    int levelId = params ? params->_levelId : 0;
    const SimpleLevel* level = scenes->getLevelFromId(levelId);
    int previous = level ? level->Score : 0;
    auto* achievments = registryManager<AchievmentManager>(world());
    // With a previous best of 2 and a score of 3, the first family advances by 1 and the second by
    // 3. Playing again for 2 stars advances only the second, by 2.
    if (achievments && score > previous && !finishLevelAchievment.empty())
        achievments->incrementAchievmentsStartingWith(finishLevelAchievment, score - previous,
                                                      true);
    if (achievments && score > 0 && !scoreAchievments.empty())
        achievments->incrementAchievmentsStartingWith(scoreAchievments, score, true);
    // The result goes in last, after the previous best has been read for the comparison above.
    scenes->SetLevelResults(SimpleLevelResult(levelId, score, collectedCoins, XpGained));
}

void SetScore::describe(eng::TypeInfo<SetScore>& t) {
    // SubmitScore has two overloads, so its address alone is ambiguous; the typed pointer picks
    // the text one.
    void (SetScore::*submitText)(const std::string&) = &SetScore::SubmitScore;
    t.field("finishLevelAchievment", &SetScore::finishLevelAchievment)
        .field("scoreAchievments", &SetScore::scoreAchievments)
        .field("score", &SetScore::score)
        .field("collectedCoins", &SetScore::collectedCoins)
        .field("XpGained", &SetScore::XpGained)
        .method("SubmitScore", submitText)
        .method("SubmitCollectedCoins", &SetScore::SubmitCollectedCoins)
        .method("SubmitXpGained", &SetScore::SubmitXpGained)
        .method("ValidateScore", &SetScore::ValidateScore);
}

}  // namespace fm
