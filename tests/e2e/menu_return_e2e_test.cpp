// The main menu on a second visit, after a level: its buttons still reach the services that
// live on from the first visit, and the back key closes the games service's panel as it closes
// the menu's own screens.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

const std::string kLeaderboard = "MenuCanvas/SideButtons/Leaderboard";
const std::string kGamesTitle = "Managers/GamesCanvas/Panel/Box/Title";
const std::string kQuestion = "MenuCanvas/QuitConfirmation/Box/Message";

/// Level 1 from the level selection, then its pause panel's main-menu button: the main menu is
/// back, loaded a second time, from frame 400 on.
std::string roundTripToALevel() {
    return click(5, "MenuCanvas/MainButtons/Play") + ", " +
           click(40, "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)") + ", " +
           click(300, "Level/Dialogs/HudButtons/ButtonPause") + ", " +
           click(330, "Level/Dialogs/PausePanel/Box/Buttons/ButtonMenu");
}

TEST(MenuReturn, TheLeaderboardOpensOnTheFirstVisitAndAgainAfterALevel) {
    const struct {
        const char* visit;
        std::string before;  // events before the press
        int press;
    } rows[] = {{"first", "", 5}, {"after a level", roundTripToALevel() + ", ", 600}};
    for (const auto& r : rows) {
        const json dump =
            dumpAfter(std::string("leaderboard_") + (r.press == 5 ? "first" : "again"),
                      r.press + 40, "[" + r.before + click(r.press, kLeaderboard) + "]");
        EXPECT_EQ(textAt(dump, kGamesTitle), "Leaderboard") << r.visit;
        EXPECT_EQ(textAt(dump, "Managers/GamesCanvas/Panel/Box/Entries"), "1. Player  0")
            << r.visit;
    }
}

TEST(MenuReturn, TheBackKeyClosesTheLeaderboardThenAsksToQuit) {
    const struct {
        const char* visit;
        std::string before;
        int press;
    } rows[] = {{"first", "", 5}, {"after a level", roundTripToALevel() + ", ", 600}};
    for (const auto& r : rows) {
        const std::string open =
            r.before + click(r.press, kLeaderboard) + ", " + backKey(r.press + 40);
        const std::string name = r.press == 5 ? "first" : "again";
        const json closed = dumpAfter("leaderboard_back_" + name, r.press + 100, "[" + open + "]");
        EXPECT_TRUE(element(closed, kGamesTitle).is_null()) << r.visit << ": still open";
        EXPECT_TRUE(element(closed, kQuestion).is_null()) << r.visit << ": asked to quit instead";
        const json asked = dumpAfter("leaderboard_back_twice_" + name, r.press + 140,
                                     "[" + open + ", " + backKey(r.press + 100) + "]");
        EXPECT_TRUE(element(asked, kGamesTitle).is_null()) << r.visit;
        EXPECT_EQ(textAt(asked, kQuestion), "Do you want to quit the game?") << r.visit;
    }
}

TEST(MenuReturn, AfterTheLeaderboardsOwnBackButtonTheBackKeyAsksToQuit) {
    const json dump =
        dumpAfter("leaderboard_close_then_back", 100,
                  "[" + click(5, kLeaderboard) + ", " +
                      click(30, "Managers/GamesCanvas/Panel/Box/Close") + ", " + backKey(50) + "]");
    EXPECT_TRUE(element(dump, kGamesTitle).is_null());
    EXPECT_EQ(textAt(dump, kQuestion), "Do you want to quit the game?");
}

}  // namespace
}  // namespace fm::e2e
