// A level through the real program: the bot plays Level_1 to its end, a long draw carries
// farther than a tap, and a screenshot after the first shot shows the archer and a target.
#include "engine/render/projection.h"
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <regex>
#include <sstream>

namespace fm::e2e {
namespace {

using eng::Vec3;

std::optional<nlohmann::json> resultLine(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("{\"level\":", 0) == 0) return nlohmann::json::parse(line);
    return std::nullopt;
}

/// Where the first arrow first touched something, from the log.
std::optional<Vec3> firstContact(const std::string& output) {
    static const std::regex line(
        R"(first contact with "[^"]*" at \(([-\d.]+), ([-\d.]+), ([-\d.]+)\))");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return std::nullopt;
    return Vec3(std::stof(m[1]), std::stof(m[2]), std::stof(m[3]));
}

TEST(LevelE2E, AutoplayFinishesLevelOneWithStarsAndExitsCleanly) {
    // No frame or time limit: that the run returns at all shows it ended with its result (a bot
    // that never finishes meets CTest's timeout).
    RunResult run = runGame("--headless --scene Level_1 --autoplay --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto result = resultLine(run.output);
    ASSERT_TRUE(result) << run.output;
    EXPECT_EQ((*result)["level"], 1);
    EXPECT_GE((*result)["stars"].get<int>(), 1) << result->dump();
    EXPECT_EQ((*result)["targets"], 5);
    EXPECT_EQ((*result)["points"], 5);
    EXPECT_LE((*result)["arrowsShot"].get<int>(), 6);
    EXPECT_GT((*result)["xpGained"].get<int>(), 0);
}

TEST(LevelE2E, ALongDrawLandsFartherThanAOneFrameTap) {
    auto landing = [](const std::string& script) {
        RunResult run = runGame("--headless --scene Level_1 --seconds 6 --input-script '" +
                                fixturesDir() + "/level/" + script + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto at = firstContact(run.output);
        EXPECT_TRUE(at) << script << ": no arrow contact in\n" << run.output;
        return at ? std::hypot(at->x, at->z) : 0.0f;  // the archer stands at the origin
    };
    float tap = landing("tap.json");
    float drawn = landing("long_draw.json");
    EXPECT_LT(tap, 2.0f) << "a tap drops at the archer's feet";
    EXPECT_GT(drawn, tap + 3.0f);
}

/// The archer's dark green hood and tunic: far greener for their brightness than the grass.
bool isHoodGreen(Png::Rgb p) {
    return p.g > 1.7f * p.r && p.g > 1.3f * p.b && p.g < 0.5f;
}
bool isTargetRed(Png::Rgb p) {
    return p.r > 0.4f && p.r > 2.5f * p.g && p.r > 2.5f * p.b;
}

/// Whether a pixel within `radius` of `centre` (screen pixels, bottom-left origin) matches.
template <class Match>
bool anyNear(const Png& png, eng::Vec2 centre, int radius, Match match) {
    for (int y = int(centre.y) - radius; y <= int(centre.y) + radius; y += 2)
        for (int x = int(centre.x) - radius; x <= int(centre.x) + radius; x += 2)
            if (x >= 0 && y >= 0 && x < png.width && y < png.height && match(png.at(x, y)))
                return true;
    return false;
}

TEST(LevelE2E, AfterTheFirstShotTheArcherAndTheTargetsAreWhereTheyStand) {
    const auto shot = outputDir("level_first_shot") / "level_1_first_shot.png";
    RunResult run = runGame("--scene Level_1 --seconds 6 --input-script '" + fixturesDir() +
                            "/level/first_shot.json' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(firstContact(run.output)) << "the shot was fired";
    Png png;
    ASSERT_TRUE(png.load(shot));

    // The flat-screen camera rides behind the archer's right shoulder; a raised bow, left
    // alone, settles 15 degrees down and the view pitches 1.2 times that.
    eng::CameraView view;
    view.position = {0.6f, 1.75f, -2.4f};
    view.rotation = eng::math::euler(18, 0, 0);
    view.fieldOfView = 60;
    view.pixelWidth = float(png.width);
    view.pixelHeight = float(png.height);
    auto screen = [&](Vec3 world) {
        Vec3 s = eng::projection::worldToScreen(view, world);
        return eng::Vec2(s.x, s.y);
    };
    // The hood on the archer's head, and the red ring of the target straight ahead at 20 m.
    EXPECT_TRUE(anyNear(png, screen({0, 1.68f, 0}), 60, isHoodGreen)) << shot;
    EXPECT_TRUE(anyNear(png, screen({0, 1.6f, 20}), 40, isTargetRed)) << shot;
    EXPECT_FALSE(anyNear(png, {40, float(png.height) - 40}, 30, isTargetRed))
        << "the top-left sky holds no target";
}

}  // namespace
}  // namespace fm::e2e
