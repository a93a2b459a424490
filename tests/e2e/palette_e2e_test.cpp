// The colour-blind palette through the program: switched on by clicks in the settings, kept
// across runs sharing one save folder, and seen in Level_1: blue rings where the shipped targets
// have red ones, and in the result dialog the palette's solid orange stars instead of gold ones.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

const std::string kSwitch = "MenuCanvas/SettingsMenu/Panel/ColourBlind";

/// Runs the main menu with the settings open (and `events` after) and returns the switch's
/// caption at the last frame.
std::string switchCaption(const std::string& test, const std::string& save,
                          const std::string& events) {
    const json dump = dumpAfter(test, 120,
                                "[" + timedClick(0.1, "MenuCanvas/MainButtons/Settings") +
                                    (events.empty() ? "" : ", " + events) + "]",
                                save);
    return textAt(dump, kSwitch + "/Label");
}

bool isPaletteBlue(Png::Rgb p) {  // #0072b2 under the level's light
    return p.r < 0.15f && p.g > 0.3f && p.g < 0.65f && p.b > 0.5f;
}
bool isShippedRed(Png::Rgb p) {
    return p.r > 0.6f && p.g < 0.3f && p.b < 0.3f;
}
bool isPaletteOrange(Png::Rgb p) {  // #e69f00
    return p.r > 0.8f && p.g > 0.5f && p.g < 0.72f && p.b < 0.12f;
}
bool isShippedGold(Png::Rgb p) {  // the gold star's #ffc93c and its highlight #ffe38a
    return p.r > 0.95f && p.g > 0.74f && p.b > 0.15f && p.b < 0.6f;
}

/// A windowed run of Level_1 with `args`, its last frame read back.
Png levelShot(const std::string& name, const std::string& args) {
    const auto shot = outputDir(name) / (name + ".png");
    RunResult run =
        runGame("--scene Level_1 --seed 1 " + args + " --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Png png;
    EXPECT_TRUE(png.load(shot)) << shot << "\n" << run.output;
    return png;
}

TEST(PaletteE2E, SwitchedOnInTheSettingsItStaysOnAndTheRingsAndResultStarsWearIt) {
    const std::string save = "--save-dir '" + (outputDir("palette_save") / "save").string() + "'";
    EXPECT_EQ(switchCaption("palette_menu_off", save, ""), "Colour-blind: OFF") << "off at first";
    EXPECT_EQ(switchCaption("palette_menu_on", save, timedClick(0.8, kSwitch)), "Colour-blind: ON");
    EXPECT_EQ(switchCaption("palette_menu_again", save, ""), "Colour-blind: ON")
        << "the next run reads it back";

    // The targets stand in the upper middle of the view from the start.
    const Png rings = levelShot("palette_rings", "--seconds 3 " + save);
    EXPECT_GT(countIn(rings, 0.25f, 0.05f, 0.75f, 0.45f, isPaletteBlue), 300);
    EXPECT_EQ(countIn(rings, 0.25f, 0.05f, 0.75f, 0.45f, isShippedRed), 0);

    // The bot finishes Level_1 some 23 s in; at 28 s the result dialog is open. Its stars' row
    // is in the upper middle: at least one earned star is drawn (some 1300 orange pixels each;
    // the gold stars' edges give under a hundred).
    const Png result = levelShot("palette_result", "--autoplay --seconds 28 " + save);
    EXPECT_GT(countIn(result, 0.3f, 0.12f, 0.7f, 0.5f, isPaletteOrange), 800);
    EXPECT_EQ(countIn(result, 0.3f, 0.12f, 0.7f, 0.5f, isShippedGold), 0);
}

}  // namespace
}  // namespace fm::e2e
