// The main menu's intro and its events screen through the program, and a picture of every
// screen the main menu opens, drawn offscreen as the player sees it.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

const std::string kEvents = "MenuCanvas/EventsMenu/Panel/";

std::string click(int frame, const std::string& path) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "click": ")" + path + R"("})";
}

std::string backKey(int frame) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "key": "Escape", "action": "down"}, )" +
           R"({"frame": )" + std::to_string(frame + 1) + R"(, "key": "Escape", "action": "up"})";
}

json dumpAfter(const std::string& test, int frames, const std::string& events,
               const std::string& extraArgs = "") {
    const auto dir = outputDir(test);
    const auto script = dir / "script.json";
    std::ofstream(script) << R"({"events": [)" << events << "]}";
    const auto dumpFile = dir / "ui.json";
    RunResult run = runGame("--headless --scene MainScene --frames " + std::to_string(frames) +
                            " " + extraArgs + " --input-script '" + script.string() +
                            "' --ui-dump '" + dumpFile.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("; skipped")) << "a scripted click missed:\n" << run.output;
    std::ifstream in(dumpFile);
    return json::parse(in, nullptr, false);
}

json element(const json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("elements")) return nullptr;
    for (const json& e : dump["elements"])
        if (e.value("path", "") == path) return e;
    return nullptr;
}

std::string textAt(const json& dump, const std::string& path) {
    const json e = element(dump, path);
    return e.is_object() ? e.value("text", "") : "<not shown>";
}

/// The element's screen rectangle {x, y, width, height}, or an empty list when not shown.
std::vector<float> rectOf(const json& dump, const std::string& path) {
    const json e = element(dump, path);
    return e.is_object() ? e["rect"].get<std::vector<float>>() : std::vector<float>{};
}

TEST(MenuEvents, TheEventsButtonOpensTheChestCountdownAndTheBackKeyClosesIt) {
    const std::string open = click(5, "MenuCanvas/SideButtons/Events");
    const json shown = dumpAfter("events_open", 110, open);
    EXPECT_EQ(textAt(shown, kEvents + "Title"), "Events");
    EXPECT_EQ(textAt(shown, kEvents + "Text"), "A treasure chest waits for you every hour.");
    EXPECT_EQ(textAt(shown, kEvents + "NextLabel"), "Next chest in");
    EXPECT_TRUE(std::regex_match(textAt(shown, kEvents + "NextTime"),
                                 std::regex(R"(-?\d\d:-?\d\d:-?\d\d)")))
        << textAt(shown, kEvents + "NextTime");

    const json closed = dumpAfter("events_back", 110, open + ", " + backKey(40));
    EXPECT_TRUE(element(closed, kEvents + "Title").is_null()) << "still open";
    EXPECT_TRUE(element(closed, "MenuCanvas/QuitConfirmation/Box/Message").is_null())
        << "asked to quit instead";

    const json fr = dumpAfter("events_fr", 110, open, "--lang fr");
    EXPECT_EQ(textAt(fr, "MenuCanvas/SideButtons/Events"), "Événements");
    EXPECT_EQ(textAt(fr, kEvents + "NextLabel"), "Prochain coffre dans");
    EXPECT_EQ(textAt(fr, kEvents + "Close"), "Retour");
}

TEST(MenuIntro, TheTitleTheCountersAndBothButtonColumnsSlideIntoPlace) {
    const json early = dumpAfter("intro_early", 3, "");
    const json settled = dumpAfter("intro_settled", 40, "");
    const struct {
        const char* path;
        int axis;  // 0: x, 1: y
        int sign;  // where the element comes from: +1 above or right, -1 left
    } rows[] = {{"MenuCanvas/Title", 1, +1},
                {"MenuCanvas/MainButtons/Play", 0, -1},
                {"MenuCanvas/SideButtons/Stats", 0, +1}};
    for (const auto& r : rows) {
        const std::vector<float> from = rectOf(early, r.path), to = rectOf(settled, r.path);
        ASSERT_EQ(from.size(), 4u) << r.path;
        ASSERT_EQ(to.size(), 4u) << r.path;
        EXPECT_GT(r.sign * (from[r.axis] - to[r.axis]), 20.0f) << r.path << " starts away";
        EXPECT_EQ(from[1 - r.axis], to[1 - r.axis]) << r.path << " slides along one axis";
    }
    EXPECT_EQ(rectOf(settled, "MenuCanvas/MainButtons/Play")[0], 450.0f) << "centred at last";
    EXPECT_TRUE(element(early, "MenuCanvas/Coins").is_null()) << "the coins start off the top";
    EXPECT_TRUE(element(settled, "MenuCanvas/Coins").is_object());
}

struct Shot {
    const char* name;
    const char* events;   // the input script's events
    const char* element;  // an element of the screen that must be drawn
};

/// Distinct colours on a coarse grid: a blank or one-colour frame has one or two.
std::size_t colours(const Png& png) {
    std::set<int> seen;
    for (int y = 0; y < png.height; y += 24)
        for (int x = 0; x < png.width; x += 24) {
            const Png::Rgb p = png.at(x, y);
            seen.insert(int(p.r * 31) << 10 | int(p.g * 31) << 5 | int(p.b * 31));
        }
    return seen.size();
}

class MainMenuScreens : public ::testing::TestWithParam<Shot> {};

TEST_P(MainMenuScreens, AreDrawnOffscreen) {
    const Shot& s = GetParam();
    const auto dir = outputDir(std::string("shot_") + s.name);
    const auto shot = dir / (std::string(s.name) + ".png");
    const auto script = dir / "script.json";
    const auto dump = dir / "ui.json";
    std::ofstream(script) << R"({"events": )" << s.events << "}";
    RunResult run = runGame("--scene MainScene --frames 90 --size 1280x720 --ads --screenshot '" +
                            shot.string() + "@90' --input-script '" + script.string() +
                            "' --ui-dump '" + dump.string() + "@90'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("; skipped")) << run.output;
    std::ifstream in(dump);
    EXPECT_TRUE(element(json::parse(in, nullptr, false), s.element).is_object())
        << s.element << " not shown";
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    EXPECT_EQ(png.width, 1280);
    EXPECT_GT(colours(png), 12u) << "a drawn screen, not a blank one";
}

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
