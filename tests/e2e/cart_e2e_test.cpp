// The mine-cart level through the real program: the bot rides it to a star, the cart left to
// itself rolls the whole track onto its stop, and a window shows the archer in the cart.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <regex>
#include <sstream>

namespace fm::e2e {
namespace {

std::optional<nlohmann::json> resultLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"level\":", 0) == 0) return nlohmann::json::parse(line);
    return std::nullopt;
}

TEST(MineCartE2E, TheBotRidesTheCartAndHitsEveryTargetForAStar) {
    RunResult run = runGame("--headless --scene Mine_Cart --autoplay --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto result = resultLine(run.output);
    ASSERT_TRUE(result) << run.output;
    EXPECT_EQ((*result)["level"], 12);
    EXPECT_EQ((*result)["targets"], 8);
    EXPECT_EQ((*result)["points"], 8);
    EXPECT_GE((*result)["stars"].get<int>(), 1) << result->dump();
}

TEST(MineCartE2E, LeftAloneTheCartRollsThroughEveryCurveOntoTheStop) {
    RunResult run = runGame("--headless --scene Mine_Cart --seconds 45");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    static const std::regex stop(R"(ride stopped at \(([-\d.]+), ([-\d.]+), ([-\d.]+)\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, stop)) << run.output;
    // Four curves snapped onto their rails bring it onto the last straight's line, heading
    // north, into the stop volume at its end.
    EXPECT_NEAR(std::stof(m[1]), 8.76f, 0.05f);
    EXPECT_NEAR(std::stof(m[2]), 0.206f, 0.01f);
    EXPECT_NEAR(std::stof(m[3]), 7.5f, 0.1f);
}

bool isWood(Png::Rgb p) {
    return p.r > 0.2f && p.r > 1.4f * p.g && p.g > 1.3f * p.b;
}
/// The archer's dark green hood and tunic: far greener for their brightness than the grass.
bool isHoodGreen(Png::Rgb p) {
    return p.g > 1.7f * p.r && p.g > 1.3f * p.b && p.g < 0.5f;
}
bool isTargetRed(Png::Rgb p) {
    return p.r > 0.4f && p.r > 2.5f * p.g && p.r > 2.5f * p.b;
}

template <class Match>
int countIn(const Png& png, int x0, int y0, int x1, int y1, Match match) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            if (match(png.at(x, y))) ++n;
    return n;
}

TEST(MineCartE2E, TheWindowShowsTheArcherInTheCartAndTargetsAboutTheTrack) {
    const auto shot = outputDir("mine_cart") / "mine_cart_ride.png";
    // Four seconds of game time on the first straight, the archer left alone: a window's frames
    // follow the wall clock, but the game time does not depend on how busy the machine is.
    RunResult run = runGame("--scene Mine_Cart --seconds 4 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot));
    const int w = png.width, h = png.height;
    // The archer's hood and tunic in the middle of the view, the cart's wooden tub below the
    // archer.
    EXPECT_GT(countIn(png, w / 4, h / 8, 3 * w / 4, h, isHoodGreen), 100) << shot;
    EXPECT_GT(countIn(png, w / 4, 0, 3 * w / 4, h / 8, isWood), 200) << shot;
    // Targets stand about the track ahead, above the cart and below the HUD's top line.
    EXPECT_GT(countIn(png, 0, h / 2, 4 * w / 5, h - h / 8, isTargetRed), 20) << shot;
}

}  // namespace
}  // namespace fm::e2e
