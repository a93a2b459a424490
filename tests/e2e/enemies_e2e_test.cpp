// The spider cave through the real program: the bot clears it with two stars or more, one seed
// always plays it the same way, and a frame of the fight shows the spiders in their cave.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>

namespace fm::e2e {
namespace {

/// The first line of the output that starts with `prefix`.
std::optional<std::string> lineStarting(const std::string& output, const std::string& prefix) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return std::nullopt;
}

TEST(SpiderCaveE2E, TheBotClearsTheCaveWithTwoStarsOrMoreSparingTheSpidersBeyondTheLedge) {
    // The spiders cannot cross the ledge to the archer: an arrow spent on one costs a star.
    for (const char* seed : {"1", "4"}) {
        SCOPED_TRACE(seed);
        RunResult run =
            runGame(std::string("--headless --scene Cave_Spiders --autoplay --seed ") + seed);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto line = lineStarting(run.output, "{\"level\":");
        ASSERT_TRUE(line) << run.output;
        const auto result = nlohmann::json::parse(*line);
        EXPECT_EQ(result["level"], 11);
        EXPECT_GE(result["stars"].get<int>(), 2) << *line;
        EXPECT_EQ(result["points"], result["targets"]) << *line;
        for (const char* part : {"AbdomenHit", "HeadHit", "ThoraxHit"})
            EXPECT_FALSE(run.saw(std::string("first contact with \"") + part + "\""))
                << "an arrow at a spider held off by the ledge\n"
                << run.output;
    }
}

TEST(SpiderCaveE2E, OneSeedPlaysTheCaveTheSameWayTwice) {
    const std::string args = "--headless --scene Cave_Spiders --autoplay --seed 3 --pose-hash";
    RunResult first = runGame(args);
    RunResult second = runGame(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto result = lineStarting(first.output, "{\"level\":");
    const auto pose = lineStarting(first.output, "{\"poseHash\":");
    ASSERT_TRUE(result && pose) << first.output;
    EXPECT_EQ(lineStarting(second.output, "{\"level\":"), result);
    EXPECT_EQ(lineStarting(second.output, "{\"poseHash\":"), pose);
}

bool isSpiderPurple(Png::Rgb p) {
    return p.r > p.g + 0.12f && p.b > p.g + 0.2f;
}
bool isCaveBrown(Png::Rgb p) {
    return p.r > p.g * 1.3f && p.g > p.b * 1.3f && p.r > 0.15f && p.r < 0.7f;
}

TEST(SpiderCaveE2E, AFrameOfTheFightShowsTheSpidersInTheCave) {
    // A window's frames follow the clock, so the frame shows the fight at no exact moment:
    // spiders (alive, or dead for a while yet) and the cave walls are there throughout.
    const auto shot = outputDir("enemies_cave") / "cave_spiders.png";
    RunResult run = runGame("--scene Cave_Spiders --autoplay --seed 1 --frames 200 --screenshot '" +
                            shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot));
    // Right of the archer's shoulder, between the HUD and the bottom edge: where the camera points
    // at that moment (the bot turns it toward the spider it aims at) moves them up or down.
    int purple = 0;
    for (int y = png.height / 8; y < png.height * 7 / 8; y += 2)
        for (int x = png.width / 3; x < png.width; x += 2)
            purple += isSpiderPurple(png.at(x, y));
    EXPECT_GT(purple, 50) << shot;
    int brown = 0;  // the left wall, above the floor
    for (int y = png.height / 2; y < png.height * 5 / 6; y += 4)
        for (int x = 0; x < png.width / 8; x += 4)
            brown += isCaveBrown(png.at(x, y));
    EXPECT_GT(brown, 50) << shot;
}

}  // namespace
}  // namespace fm::e2e
