// The main menu's intro and its events screen through the program, and a picture of every
// screen the main menu opens, drawn offscreen as the player sees it.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

const std::string kEvents = "MenuCanvas/EventsMenu/Panel/";

TEST(MenuEvents, TheEventsButtonOpensTheChestCountdownAndTheBackKeyClosesIt) {
    // A bare event without brackets, so that each run below can wrap it in its own list, alone or
    // followed by a back key.
    const std::string open = click(5, "MenuCanvas/SideButtons/Events");
    const json shown = dumpAfter("events_open", 110, "[" + open + "]");
    EXPECT_EQ(textAt(shown, kEvents + "Title"), "Events");
    EXPECT_EQ(textAt(shown, kEvents + "Text"), "A treasure chest waits for you every hour.");
    EXPECT_EQ(textAt(shown, kEvents + "NextLabel"), "Next chest in");
    // Only the shape is checked: three two-digit parts, each with an optional minus sign.
    // regex_match needs the whole text to fit, so "00:59:07" passes while "0:59:07" or trailing
    // words fail.
    EXPECT_TRUE(std::regex_match(textAt(shown, kEvents + "NextTime"),
                                 std::regex(R"(-?\d\d:-?\d\d:-?\d\d)")))
        << textAt(shown, kEvents + "NextTime");

    // The back key comes 35 frames after the click that opens the screen. Both checks are needed:
    // the first shows that the key closed the screen, the second that the same press did not also
    // reach the menu behind it.
    const json closed = dumpAfter("events_back", 110, "[" + open + ", " + backKey(40) + "]");
    EXPECT_TRUE(element(closed, kEvents + "Title").is_null()) << "still open";
    EXPECT_TRUE(element(closed, "MenuCanvas/QuitConfirmation/Box/Message").is_null())
        << "asked to quit instead";

    const json fr = dumpAfter("events_fr", 110, "[" + open + "]", "--lang fr");
    EXPECT_EQ(textAt(fr, "MenuCanvas/SideButtons/Events"), "Événements");
    EXPECT_EQ(textAt(fr, kEvents + "NextLabel"), "Prochain coffre dans");
    EXPECT_EQ(textAt(fr, kEvents + "Close"), "Retour");
}

TEST(MenuIntro, TheTitleTheCountersAndBothButtonColumnsSlideIntoPlace) {
    // Two runs without input, differing only in the frame of the dump: frame 3 catches the
    // elements on their way, frame 40 at rest.
    const json early = dumpAfter("intro_early", 3, "[]");
    const json settled = dumpAfter("intro_settled", 40, "[]");
    const struct {
        const char* path;
        // Also the index into the rectangle, so 1 - axis picks the other coordinate.
        int axis;  // 0: x, 1: y
        int sign;  // where the element comes from: +1 above or right, -1 left
    } rows[] = {{"MenuCanvas/Title", 1, +1},
                {"MenuCanvas/MainButtons/Play", 0, -1},
                {"MenuCanvas/SideButtons/Stats", 0, +1}};
    for (const auto& r : rows) {
        const std::vector<float> from = rectOf(early, r.path), to = rectOf(settled, r.path);
        // These must be asserts: the lines below index both vectors, and a shorter one would be
        // read past its end.
        ASSERT_EQ(from.size(), 4u) << r.path;
        ASSERT_EQ(to.size(), 4u) << r.path;
        // The sign turns both directions into one comparison. Play settles at x = 450 and comes
        // from the left, so -1 * (from - 450) > 20 means that it starts below 430.
        EXPECT_GT(r.sign * (from[r.axis] - to[r.axis]), 20.0f) << r.path << " starts away";
        EXPECT_EQ(from[1 - r.axis], to[1 - r.axis]) << r.path << " slides along one axis";
    }
    EXPECT_EQ(rectOf(settled, "MenuCanvas/MainButtons/Play")[0], 450.0f) << "centred at last";
    // The coins cannot be a row of the table above: the early dump has no element for them, hence
    // no rectangle to compare.
    EXPECT_TRUE(element(early, "MenuCanvas/Coins").is_null()) << "the coins start off the top";
    EXPECT_TRUE(element(settled, "MenuCanvas/Coins").is_object());
}

struct Shot {
    // Names the output folder, the picture and the test case, so two rows must not share it.
    const char* name;
    const char* events;   // the input script's events
    const char* element;  // an element of the screen that must be drawn
};

// The fixture is empty; it only carries the row type, and the body below runs once per row.
class MainMenuScreens : public ::testing::TestWithParam<Shot> {};

TEST_P(MainMenuScreens, AreDrawnOffscreen) {
    const Shot& s = GetParam();
    const auto dir = outputDir(std::string("shot_") + s.name);
    const auto shot = dir / (std::string(s.name) + ".png");
    const auto script = dir / "script.json";
    const auto dump = dir / "ui.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(script) << R"({"events": )" << s.events << "}";
    // The picture and the dump are both taken at frame 90, the last of the run, so they show the
    // same moment; a click at frame 5 leaves the screen 85 frames to open.
    RunResult run = runGame("--scene MainScene --frames 90 --size 1280x720 --ads --screenshot '" +
                            shot.string() + "@90' --input-script '" + script.string() +
                            "' --ui-dump '" + dump.string() + "@90'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("; skipped")) << run.output;
    // The dump shows that the element is there, the colour count below that something was really
    // painted; neither check replaces the other.
    EXPECT_TRUE(element(readDump(dump), s.element).is_object()) << s.element << " not shown";
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    EXPECT_EQ(png.width, 1280);
    EXPECT_GT(coarseColours(png), 12u) << "a drawn screen, not a blank one";
}

// The function at the end makes Shot::name the suffix of the test name, as in
// EachScreen/MainMenuScreens.AreDrawnOffscreen/shop. GoogleTest requires these suffixes to be
// unique and made of letters, digits or underscores, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(
    EachScreen, MainMenuScreens,
    ::testing::Values(
        Shot{"menu", "[]", "MenuCanvas/MainButtons/Play"},
        Shot{"shop", R"([{"frame": 5, "click": "MenuCanvas/MainButtons/Shop"}])",
             "MenuCanvas/ShopMenu/Panel/Card/Picture"},
        Shot{"events", R"([{"frame": 5, "click": "MenuCanvas/SideButtons/Events"}])",
             "MenuCanvas/EventsMenu/Panel/NextTime"},
        Shot{"level_selection", R"([{"frame": 5, "click": "MenuCanvas/MainButtons/Play"}])",
             "MenuCanvas/PlayMenu/Panel/StageName"},
        Shot{"achievements", R"([{"frame": 5, "click": "MenuCanvas/MainButtons/Achievements"}])",
             "MenuCanvas/AchievementsMenu/Panel/Title"},
        Shot{"daily_gift", R"([{"frame": 5, "click": "MenuCanvas/MainButtons/DailyGift"}])",
             "MenuCanvas/DailyGiftMenu/Panel/Title"},
        Shot{"settings", R"([{"frame": 5, "click": "MenuCanvas/MainButtons/Settings"}])",
             "MenuCanvas/SettingsMenu/Panel/Title"},
        Shot{"stats", R"([{"frame": 5, "click": "MenuCanvas/SideButtons/Stats"}])",
             "MenuCanvas/StatsMenu/Panel/Title"},
        Shot{"leaderboard", R"([{"frame": 5, "click": "MenuCanvas/SideButtons/Leaderboard"}])",
             "Managers/GamesCanvas/Panel/Box/Title"},
        Shot{"free_coins", R"([{"frame": 5, "click": "MenuCanvas/SideButtons/FreeCoins"}])",
             "MenuCanvas/YesNoBox/Panel/Box/Message"}),
    [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fm::e2e
