// The colour-blind palette through the program: switched on by clicks in the settings, kept
// across runs sharing one save folder, and seen in Level_1's result dialog, where the earned
// stars are the palette's solid orange ones instead of the gold ones.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

const std::string kSwitch = "MenuCanvas/SettingsMenu/Panel/ColourBlind";

std::string click(double time, const std::string& path) {
    return R"({"time": )" + std::to_string(time) + R"(, "click": ")" + path + R"("})";
}

/// Runs the main menu with the settings open (and `events` after) and returns the switch's
/// caption at the last frame.
std::string switchCaption(const std::string& test, const std::string& save,
                          const std::string& events) {
    const auto dir = outputDir(test);
    std::ofstream(dir / "script.json")
        << R"({"events": [)" << click(0.1, "MenuCanvas/MainButtons/Settings")
        << (events.empty() ? "" : ", " + events) << "]}";
    RunResult run = runGame("--headless --scene MainScene --frames 120 " + save +
                            " --input-script '" + (dir / "script.json").string() + "' --ui-dump '" +
                            (dir / "ui.json").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("; skipped")) << "a scripted click missed its button:\n" << run.output;
    std::ifstream in(dir / "ui.json");
    const json dump = json::parse(in, nullptr, false);
    if (dump.is_object() && dump.contains("elements"))
        for (const json& e : dump["elements"])
            if (e.value("path", "") == kSwitch + "/Label") return e.value("text", "");
    return "<not shown>";
}

/// Pixels matching `match` in the box of screen fractions (x0, y0)-(x1, y1), y from the top.
template <class Match>
int countIn(const Png& png, float x0, float y0, float x1, float y1, Match match) {
    int n = 0;
    for (int y = int(y0 * png.height); y < int(y1 * png.height); ++y)
        for (int x = int(x0 * png.width); x < int(x1 * png.width); ++x)
            if (match(png.at(x, png.height - 1 - y))) ++n;
    return n;
}
bool isPaletteOrange(Png::Rgb p) {  // #e69f00
    return p.r > 0.8f && p.g > 0.5f && p.g < 0.72f && p.b < 0.12f;
}
bool isShippedGold(Png::Rgb p) {  // the gold star's #ffc93c and its highlight #ffe38a
    return p.r > 0.95f && p.g > 0.74f && p.b > 0.15f && p.b < 0.6f;
}

TEST(PaletteE2E, SwitchedOnInTheSettingsItStaysOnAndTheResultStarsWearIt) {
    const std::string save = "--save-dir '" + (outputDir("palette_save") / "save").string() + "'";
    EXPECT_EQ(switchCaption("palette_menu_off", save, ""), "Colour-blind: OFF") << "off at first";
    EXPECT_EQ(switchCaption("palette_menu_on", save, click(0.8, kSwitch)), "Colour-blind: ON");
    EXPECT_EQ(switchCaption("palette_menu_again", save, ""), "Colour-blind: ON")
        << "the next run reads it back";

    // The bot finishes Level_1 some 23 s in; at 28 s the result dialog is open.
    const auto shot = outputDir("palette_result") / "palette_result.png";
    RunResult run = runGame("--scene Level_1 --autoplay --seed 1 --seconds 28 " + save +
                            " --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.saw("Level finished (Level 1)")) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << shot;
    // The stars' row, in the upper middle of the dialog: at least one earned star is drawn
    // (some 1300 orange pixels each; the gold stars' edges give under a hundred).
    EXPECT_GT(countIn(png, 0.3f, 0.12f, 0.7f, 0.5f, isPaletteOrange), 800) << shot;
    EXPECT_EQ(countIn(png, 0.3f, 0.12f, 0.7f, 0.5f, isShippedGold), 0) << shot;
}

}  // namespace
}  // namespace fm::e2e
