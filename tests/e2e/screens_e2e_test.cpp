// The game's screens in a real (offscreen) window, as a player meets them: the main menu, the
// level selection, the loading screen and a level's result dialog. The pictures stay in the
// test's output folder.
#include "ui_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace fm::e2e {
namespace {

struct Screen {
    const char* name;
    const char* args;    // besides the screenshot
    const char* events;  // the input script's events, or null
    const char* logged;  // a line the run must have logged
};

class Screens : public ::testing::TestWithParam<Screen> {};

TEST_P(Screens, AreDrawnAsThePlayerSeesThem) {
    const Screen& s = GetParam();
    const auto dir = outputDir(std::string("screen_") + s.name);
    const auto shot = dir / (std::string(s.name) + ".png");
    std::string args = std::string(s.args) + " --screenshot '" + shot.string() + "'";
    if (s.events) {
        const auto script = dir / (std::string(s.name) + ".json");
        std::ofstream(script) << R"({"events": )" << s.events << "}";
        args += " --input-script '" + script.string() + "'";
    }
    RunResult run = runGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.saw(s.logged)) << run.output;
    EXPECT_FALSE(run.saw("[warning] input script")) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    EXPECT_EQ(png.width, 1280);
    EXPECT_GT(coarseColours(png), 12u) << "a drawn screen, not a blank one";
}

INSTANTIATE_TEST_SUITE_P(
    MenuToResult, Screens,
    ::testing::Values(Screen{"main_menu", "--frames 100", nullptr, "New scene loaded : MainScene"},
                      Screen{"level_selection", "--frames 160",
                             R"([{"time": 1.2, "click": "MenuCanvas/MainButtons/Play"}])",
                             "New scene loaded : MainScene"},
                      Screen{"loading_screen", "--scene Loading_Scene --frames 40", nullptr,
                             "New scene loaded : Loading_Scene"},
                      Screen{"result_dialog", "--scene Level_1 --autoplay --seconds 28", nullptr,
                             "Level finished (Level 1)"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fm::e2e
