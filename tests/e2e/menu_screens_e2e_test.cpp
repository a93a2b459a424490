// The main menu's screens through the program: each enabled button opens its screen, the sound
// switch, the reset, the daily gift's chest and prize, the free coins' ad, and the back key
// closing an open screen.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

// One row per screen, shared by the opening test and the back-key test. The title serves both
// ways: present with its text when the screen is open, absent from the dump when it is closed.
struct Screen {
    const char* name;
    const char* button;  // below MenuCanvas
    const char* title;   // the element that names the open screen
    const char* titleText;
    const char* content;  // one more element the screen shows
    const char* contentText;
};

// The texts are compared exactly and belong to a game without progress: no achievement out of 16,
// level 1, a score of 0. A change to the starting state or to a caption has to be followed here.
const Screen kScreens[] = {
    {"achievements", "MainButtons/Achievements", "MenuCanvas/AchievementsMenu/Panel/Title",
     "Achievments (0/16)",
     "MenuCanvas/AchievementsMenu/Panel/List/Viewport/Content/Ach.GetStars10/Title",
     "Rising archer"},
    {"daily_gift", "MainButtons/DailyGift", "MenuCanvas/DailyGiftMenu/Panel/Title", "Daily gift",
     "MenuCanvas/DailyGiftMenu/Panel/Hint", "Tap the box to open your gift"},
    {"settings", "MainButtons/Settings", "MenuCanvas/SettingsMenu/Panel/Title", "Settings",
     "MenuCanvas/SettingsMenu/Panel/Reset", "Reset the game"},
    {"stats", "SideButtons/Stats", "MenuCanvas/StatsMenu/Panel/Title", "Statistics",
     "MenuCanvas/StatsMenu/Panel/Level", "Level 1"},
    {"leaderboard", "SideButtons/Leaderboard", "Managers/GamesCanvas/Panel/Box/Title",
     "Leaderboard", "Managers/GamesCanvas/Panel/Box/Entries", "1. Player  0"},
};

TEST(MenuScreens, EachEnabledButtonOpensItsScreenAndNoScreenShowsBefore) {
    // One run without input serves all rows, since the buttons are visible together on the menu.
    // Without this check a title that is present from the start would make the opening test below
    // pass for nothing.
    const json before = dumpAfter("screens_before", 20, "[]");
    for (const Screen& s : kScreens) {
        EXPECT_EQ(element(before, std::string("MenuCanvas/") + s.button)["interactable"], true)
            << s.name;
        EXPECT_TRUE(element(before, s.title).is_null()) << s.name;
    }
    // Each screen gets a run of its own, so none is opened on top of another.
    for (const Screen& s : kScreens) {
        const json dump = dumpAfter(std::string("screen_") + s.name, 60,
                                    "[" + click(5, std::string("MenuCanvas/") + s.button) + "]");
        EXPECT_EQ(textAt(dump, s.title), s.titleText) << s.name;
        EXPECT_EQ(textAt(dump, s.content), s.contentText) << s.name;
    }
}

TEST(MenuScreens, TheScreensSpeakFrench) {
    const json settings =
        dumpAfter("screen_settings_fr", 60, "[" + click(5, "MenuCanvas/MainButtons/Settings") + "]",
                  "--lang fr");
    EXPECT_EQ(textAt(settings, "MenuCanvas/SettingsMenu/Panel/Reset"), "Réinitialiser le jeu");
    EXPECT_EQ(textAt(settings, "MenuCanvas/SettingsMenu/Panel/Sound/Label"), "Son activé");
    EXPECT_EQ(textAt(settings, "MenuCanvas/SettingsMenu/Panel/Close"), "Retour");
    // The captions checked here sit on the main menu itself, so no click is needed.
    const json stats = dumpAfter("screen_stats_fr", 20, "[]", "--lang fr");
    EXPECT_EQ(textAt(stats, "MenuCanvas/SideButtons/Stats"), "Statistiques");
    EXPECT_EQ(textAt(stats, "MenuCanvas/SideButtons/Leaderboard"), "Classement");
}

TEST(MenuScreens, AfterALevelItsUnlockedAchievementIsClaimedFromTheList) {
    // Level 1 played by the bot unlocks "Bullseye" (five perfect hits, one point).
    const std::string list = "MenuCanvas/AchievementsMenu/Panel/List/Viewport/Content/";
    const std::string badge = "MenuCanvas/MainButtons/Achievements/Badge/Number";
    // The closing bracket is left off so that the second run can add its claim click. The frame
    // numbers leave room for what comes between: the bot has from frame 40 to 1100 to finish the
    // level and bring up the result dialog, and the menu is back before the click at 1300.
    const std::string roundTrip =
        "[" + click(5, "MenuCanvas/MainButtons/Play") + ", " +
        click(40, "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)") + ", " +
        click(1100, "Level/Dialogs/Result/ResultDialog/Containing/Buttons/ButtonMenu") + ", " +
        click(1300, "MenuCanvas/MainButtons/Achievements");
    // Both runs use the same seed and the same events up to frame 1340, so the bot plays the same
    // level twice and the star count read here is a valid base for the claimed run.
    const json open =
        dumpAfter("achievement_unlocked", 1340, roundTrip + "]", "--autoplay --seed 1");
    EXPECT_EQ(textAt(open, badge), "1");
    EXPECT_EQ(textAt(open, "MenuCanvas/AchievementsMenu/Panel/Title"), "Achievments (1/16)");
    EXPECT_EQ(element(open, list + "Ach.PerfectHits5/Reward/RewardButton")["interactable"], true);
    // Only one step of this series is listed at a time: the 25-hit entry is absent while the 5-hit
    // reward is unclaimed, and appears after the claim below.
    EXPECT_TRUE(element(open, list + "Ach.PerfectHits25").is_null()) << "the next one waits";
    const std::string stars = textAt(open, "MenuCanvas/Stars/Value");

    const json claimed = dumpAfter(
        "achievement_claimed", 1400,
        roundTrip + ", " + click(1340, list + "Ach.PerfectHits5/Reward/RewardButton") + "]",
        "--autoplay --seed 1");
    // With nothing to claim the badge's number is gone from the dump rather than showing 0.
    EXPECT_TRUE(element(claimed, badge).is_null()) << "nothing left to claim";
    // The reward is exactly one star: if the first run read "3", this one must read "4".
    EXPECT_EQ(textAt(claimed, "MenuCanvas/Stars/Value"), std::to_string(std::stoi(stars) + 1));
    EXPECT_EQ(textAt(claimed, list + "Ach.PerfectHits25/Title"), "Steady hand");
}

TEST(MenuScreens, TheSoundButtonFlipsItsCaptionEachClick) {
    const std::string open = click(5, "MenuCanvas/MainButtons/Settings");
    const std::string sound = "MenuCanvas/SettingsMenu/Panel/Sound";
    // A run per row, each starting from the same state, so the row with two clicks shows that the
    // second click undoes the first and not merely that the caption changes.
    const struct {
        int clicks;
        const char* caption;
    } rows[] = {{0, "Audio ON"}, {1, "Audio OFF"}, {2, "Audio ON"}};
    for (const auto& r : rows) {
        std::string events = "[" + open;
        // Clicks land at frames 40 and 45, after the screen has opened and well before the dump at
        // 70.
        for (int i = 0; i < r.clicks; ++i)
            events += ", " + click(40 + 5 * i, sound);
        const json dump = dumpAfter("sound_" + std::to_string(r.clicks), 70, events + "]");
        EXPECT_EQ(textAt(dump, sound + "/Label"), r.caption) << r.clicks << " clicks";
    }
}

/// Opens the daily gift, taps until the box bursts, takes the prize and closes the screen: the
/// coins are in hand from frame 260 on.
std::string takeTheGift() {
    std::string events = click(5, "MenuCanvas/MainButtons/DailyGift");
    // Taps fall at frames 40, 44, 48, 52 and 56. The box may burst before the last one, so a run
    // that uses these events has to pass Clicks::MayMiss.
    for (int i = 0; i < 5; ++i)
        events += ", " + click(40 + 4 * i, "MenuCanvas/DailyGiftMenu/Panel/GiftBox/Box");
    // The wait until frame 240 lets the prize message appear; it must be confirmed before the gift
    // screen behind it is closed at 250.
    return events + ", " + click(240, "MenuCanvas/OkBox/Panel/Box/Buttons/ButtonOk") + ", " +
           click(250, "MenuCanvas/DailyGiftMenu/Panel/Close");
}

TEST(MenuScreens, TheResetAsksFirstAndOnlyYesWipesTheProgress) {
    const std::string box = "MenuCanvas/YesNoBox/Panel/Box/";
    // The gift comes first so that there is progress to lose: with 0 coins, Yes and No would leave
    // the same counter. The list stays open for the answer that the later runs append.
    const std::string ask = "[" + takeTheGift() + ", " +
                            click(300, "MenuCanvas/MainButtons/Settings") + ", " +
                            click(340, "MenuCanvas/SettingsMenu/Panel/Reset");
    const json asked = dumpAfter("reset_asked", 380, ask + "]", "", Clicks::MayMiss);
    EXPECT_EQ(textAt(asked, box + "Message"), "Are you sure you want to Reset the Game?");
    // The prize is one of three, so the amount is read here and reused below. The comparison after
    // No therefore relies on both runs drawing the same prize.
    const std::string coins = textAt(asked, "MenuCanvas/Coins/Value");
    EXPECT_TRUE(coins == "10" || coins == "25" || coins == "50") << coins;

    const json kept =
        dumpAfter("reset_no", 440, ask + ", " + click(380, box + "Buttons/ButtonNo") + "]", "",
                  Clicks::MayMiss);
    EXPECT_TRUE(element(kept, box + "Message").is_null());
    // No must close the question without the message that confirms a reset.
    EXPECT_TRUE(element(kept, "MenuCanvas/OkBox/Panel/Box/Message").is_null());
    EXPECT_EQ(textAt(kept, "MenuCanvas/Coins/Value"), coins) << "No keeps the coins";

    // Same events, answer frame and dump frame as the run above; only the button differs, so the
    // wiped coins come from Yes alone.
    const json wiped =
        dumpAfter("reset_yes", 440, ask + ", " + click(380, box + "Buttons/ButtonYes") + "]", "",
                  Clicks::MayMiss);
    EXPECT_TRUE(element(wiped, box + "Message").is_null());
    EXPECT_EQ(textAt(wiped, "MenuCanvas/OkBox/Panel/Box/Message"), "The Game has been reset");
    EXPECT_EQ(textAt(wiped, "MenuCanvas/Coins/Value"), "0");
}

TEST(MenuScreens, TheBackKeyClosesAnOpenScreenAndThenAsksToQuit) {
    const std::string question = "MenuCanvas/QuitConfirmation/Box/Message";
    for (const Screen& s : kScreens) {
        if (std::string(s.name) == "leaderboard") continue;  // the service's panel, not a screen
        const std::string open = "[" + click(5, std::string("MenuCanvas/") + s.button);
        // This run stops between the two presses. It is needed because a key that closed the
        // screen and asked to quit at once would still satisfy the checks on the second run.
        const json closed =
            dumpAfter(std::string("back_") + s.name, 100, open + ", " + backKey(40) + "]");
        EXPECT_TRUE(element(closed, s.title).is_null()) << s.name << " still open";
        EXPECT_TRUE(element(closed, question).is_null()) << s.name << ": asked to quit instead";
        // The second press follows 50 frames after the first, when the screen has closed, and so
        // reaches the menu itself.
        const json asked = dumpAfter(std::string("back_twice_") + s.name, 120,
                                     open + ", " + backKey(40) + ", " + backKey(90) + "]");
        EXPECT_TRUE(element(asked, s.title).is_null()) << s.name;
        EXPECT_EQ(textAt(asked, question), "Do you want to quit the game?") << s.name;
    }
}

TEST(MenuScreens, TappingTheGiftOpensOneChestAndPaysItsPrizeOnce) {
    // The box bursts after one to five taps; the later taps find it gone and do nothing.
    std::string events = "[" + click(5, "MenuCanvas/MainButtons/DailyGift");
    for (int i = 0; i < 5; ++i)
        events += ", " + click(40 + 4 * i, "MenuCanvas/DailyGiftMenu/Panel/GiftBox/Box");
    const json dump = dumpAfter("gift_open", 400, events + "]", "", Clicks::MayMiss);
    // Indexed like the chests: Chest0 holds 10 coins, Chest1 25 and Chest2 50.
    const int prizes[] = {10, 25, 50};
    int shown = 0, paid = 0;
    for (int i = 0; i < 3; ++i)
        if (element(dump, "MenuCanvas/DailyGiftMenu/Panel/Chests/Chest" + std::to_string(i))
                .is_object()) {
            ++shown;
            paid = prizes[i];
        }
    // Has to stop the test: with no chest shown paid would still be 0, and with several it would
    // hold only the last one's prize.
    ASSERT_EQ(shown, 1) << dump.dump();
    EXPECT_TRUE(element(dump, "MenuCanvas/DailyGiftMenu/Panel/GiftBox/Box").is_null());
    // The counter starts at 0, so equality also shows a single payment: a 25-coin chest paid twice
    // would read 50.
    EXPECT_EQ(textAt(dump, "MenuCanvas/Coins/Value"), std::to_string(paid));
    EXPECT_EQ(textAt(dump, "MenuCanvas/OkBox/Panel/Box/Message"),
              "You earned " + std::to_string(paid) + " coins !");
}

TEST(MenuScreens, FreeCoinsAskFirstThenShowTheAdAndPayWhenItEnds) {
    const std::string yes = "MenuCanvas/YesNoBox/Panel/Box/Buttons/ButtonYes";
    const std::string ad = "Managers/AdCanvas/Panel/Box/";
    // Four runs share this beginning and go one step further each time: the question, the ad while
    // it plays, the ad watched to its end, and the ad closed early.
    const std::string offer = "[" + click(5, "MenuCanvas/SideButtons/FreeCoins");
    const json asked = dumpAfter("free_coins_asked", 40, offer + "]", "--ads");
    EXPECT_EQ(textAt(asked, "MenuCanvas/YesNoBox/Panel/Box/Message"),
              "Watch a small video clip to earn 100 coins?");
    const json showing =
        dumpAfter("free_coins_ad", 100, offer + ", " + click(40, yes) + "]", "--ads");
    EXPECT_EQ(textAt(showing, ad + "Line"), "Fletchmoor: draw, aim, and hit the gold!");
    // The number depends on the distance between the Yes click at frame 40 and the dump at 100;
    // moving either one can change it.
    EXPECT_EQ(textAt(showing, ad + "Countdown"), "Reward in 4");
    EXPECT_EQ(textAt(showing, "MenuCanvas/Coins/Value"), "0") << "paid before the end";
    const json paid =
        dumpAfter("free_coins_paid", 400, offer + ", " + click(40, yes) + "]", "--ads");
    EXPECT_TRUE(element(paid, ad + "Line").is_null()) << "the ad is over";
    EXPECT_EQ(textAt(paid, "MenuCanvas/Coins/Value"), "100");
    // Dumped at frame 400 like the paid run, so the Close click at 100, while the countdown still
    // runs, is the only difference between 100 coins and none.
    const json skipped =
        dumpAfter("free_coins_skipped", 400,
                  offer + ", " + click(40, yes) + ", " + click(100, ad + "Close") + "]", "--ads");
    EXPECT_TRUE(element(skipped, ad + "Line").is_null());
    EXPECT_EQ(textAt(skipped, "MenuCanvas/Coins/Value"), "0") << "a skipped video pays nothing";
}

TEST(MenuScreens, TheSignInButtonSignsOutAndInAndItsCaptionFollows) {
    const std::string button = "MenuCanvas/SettingsMenu/Panel/SignIn";
    const std::string open = "[" + click(5, "MenuCanvas/MainButtons/Settings");
    // The caption names what the next click will do, so "Sign out" at zero clicks means that the
    // player starts signed in.
    const struct {
        int clicks;
        const char* caption;
    } rows[] = {{0, "Sign out from GooglePlay services"},
                {1, "Sign in GooglePlay services"},
                {2, "Sign out from GooglePlay services"}};
    for (const auto& r : rows) {
        std::string events = open;
        for (int i = 0; i < r.clicks; ++i)
            events += ", " + click(40 + 5 * i, button);
        const json dump = dumpAfter("sign_in_" + std::to_string(r.clicks), 70, events + "]");
        EXPECT_EQ(textAt(dump, button + "/Label"), r.caption) << r.clicks << " clicks";
    }
}

TEST(MenuScreens, TheRatingQuestionComesOnTheSixthArrivalAndNeverAgain) {
    // One save folder for all the runs: each run is one more arrival in the main menu.
    const std::string save = "--save-dir '" + (outputDir("rate_app") / "save").string() + "'";
    const std::string question = "MenuCanvas/YesNoBox/Panel/Box/Message";
    // The order is part of the test: the count of arrivals lives in the save folder, so skipping
    // or repeating a run would shift the question to another round. The seventh run shows that it
    // does not return on the next arrival.
    for (int arrival = 1; arrival <= 7; ++arrival) {
        const json dump = dumpAfter("rate_app_" + std::to_string(arrival), 20, "[]", save);
        if (arrival == 6)
            EXPECT_EQ(textAt(dump, question),
                      "Do you like this game ?\nPlease rate it to help the indie game studio!");
        else
            EXPECT_TRUE(element(dump, question).is_null()) << "arrival " << arrival;
    }
}

TEST(MenuScreens, TheLeaderboardsBackButtonHidesIt) {
    const json dump = dumpAfter("leaderboard_close", 60,
                                "[" + click(5, "MenuCanvas/SideButtons/Leaderboard") + ", " +
                                    click(30, "Managers/GamesCanvas/Panel/Box/Close") + "]");
    EXPECT_TRUE(element(dump, "Managers/GamesCanvas/Panel/Box/Title").is_null());
    // Closing the panel must leave the main menu on show, not take it down as well.
    EXPECT_TRUE(element(dump, "MenuCanvas/MainButtons/Play").is_object());
}

}  // namespace
}  // namespace fm::e2e
