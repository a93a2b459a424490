// The games service of the run: sign-in at start, the best score posted, the leaderboard in the
// game's own panel, the sign-in button's caption and the one live instance.
#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "services/GamesPanel.h"
#include "services/GooglePlayServiceSignInOut.h"
#include "services/PlayService.h"
#include "services_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The service and its panel are the managers object's own.
constexpr const char* kPlay = R"(
    {"name": "SignIn", "components": {"GooglePlayServiceSignInOut": {"_text": "@/SignIn/Label:Text"}},
     "children": [{"name": "Label", "components": {"Text": {}}}]})";

class Games : public ::testing::Test {
protected:
    // Loading here means a test body starts with the first frame already run, so the sign-in made
    // at start can be checked at once.
    Games() { s.load(kPlay); }
    PlayService& play() { return *PlayService::Instance(s.world()); }
    GamesPanel& screens() { return s.u.get<GamesPanel>("Managers/GamesCanvas"); }
    std::string caption() { return s.u.get<eng::Text>("SignIn/Label").text; }

    ServicesWorld s;
};

// The scores are posted by the game manager, not by calls to the service. 120 comes first and the
// later 90 must neither replace it nor add a row, so the board keeps one entry of 120.
TEST_F(Games, TheServiceSignsInAtStartAndKeepsTheBestGlobalScore) {
    ASSERT_NE(PlayService::Instance(s.world()), nullptr);
    EXPECT_TRUE(play().IsSignedIn());
    s.u.cw.game().AddPointsScore(120);
    s.u.cw.game().SetGlobalScore(90);
    ASSERT_EQ(s.games->leaderboard(PlayService::leaderboard_best_score).size(), 1u);
    EXPECT_EQ(s.games->leaderboard(PlayService::leaderboard_best_score)[0].score, 120);

    EXPECT_FALSE(screens().isOpen());
    play().ShowLeaderboard();
    EXPECT_TRUE(screens().isOpen());
    EXPECT_EQ(screens().titleText->text, "Leaderboard");
    EXPECT_EQ(screens().entriesText->text, "1. Player  120");
    // Closed again so that the isOpen check below proves the achievements opened the panel
    // themselves.
    screens().Close();
    play().UnlockAchivment("RateGame");
    play().ShowAchievmentsUI();
    EXPECT_TRUE(screens().isOpen());
    EXPECT_EQ(screens().titleText->text, "Achievements");
    // rfind with position 0 is a starts-with test; what follows the achievement's id in the text
    // is left open.
    EXPECT_EQ(screens().entriesText->text.rfind("RateGame", 0), 0u);
}

TEST_F(Games, TheButtonSignsOutAndInAndItsCaptionFollows) {
    EXPECT_EQ(caption(), "Sign out from GooglePlay services");
    auto& button = s.u.get<GooglePlayServiceSignInOut>("SignIn");
    button.OnClick();
    EXPECT_FALSE(play().IsSignedIn());
    EXPECT_EQ(caption(), "Sign in GooglePlay services");
    // Called while signed out, so a single call has to sign in, open the panel and bring the
    // caption back.
    play().ShowLeaderboard();
    EXPECT_TRUE(play().IsSignedIn()) << "the leaderboard signs in first";
    EXPECT_TRUE(screens().isOpen()) << "and opens in the same call";
    EXPECT_EQ(caption(), "Sign out from GooglePlay services");
}

TEST_F(Games, ASecondServiceRemovesItself) {
    PlayService* first = &play();
    s.world().createObject("Play2").addComponent<PlayService>();
    // Two frames let the second service start and its removal take effect before the count. The
    // pointer comparison then shows that the earlier instance is the one that stayed.
    s.u.step(2);
    EXPECT_EQ(PlayService::Instance(s.world()), first);
    EXPECT_EQ(s.world().findObjectsOfType<PlayService>().size(), 1u);
}

}  // namespace
}  // namespace fm::test
