// LeaderboardButton: the main menu's leaderboard button, reaching the run's one games service.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// The scene's own managers object is a duplicate from the second visit on and destroys
/// itself, so the button asks the World for the live service at each press instead of holding
/// a reference to it.
class LeaderboardButton : public eng::Component {
public:
    /// Shows the best-score leaderboard; logged and skipped without a live service.
    void ShowLeaderboard();

    static void describe(eng::TypeInfo<LeaderboardButton>& t);
};

}  // namespace fm
