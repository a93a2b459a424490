// SetScore: records a finished level's result with the scenes manager and advances the
// level and star achievements.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class SetScore : public eng::Component {
public:
    std::string finishLevelAchievment;
    std::string scoreAchievments;
    /// Stars of this play.
    int score = 0;
    int collectedCoins = 0;
    int XpGained = 0;

    /// Names the achievement families "CompleteLevels" and "GetStars".
    void start() override;

    /// Parses a decimal integer; other text is logged and ignored.
    void SubmitScore(const std::string& _score);
    void SubmitScore(int _score) { score = _score; }
    int GetScore() const { return score; }
    void SubmitCollectedCoins(int coins) { collectedCoins = coins; }
    void SubmitXpGained(int xp) { XpGained = xp; }
    /// Advances the achievements by the improvement and the stars, then hands the result to
    /// the scenes manager. Nothing happens without a registry. A level missing from the
    /// registry counts as a previous best of 0.
    void ValidateScore();

    static void describe(eng::TypeInfo<SetScore>& t);
};

}  // namespace fm
