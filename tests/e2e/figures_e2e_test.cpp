// The training levels through the real program: the bot finishes the pop-up range and the
// practice dummy with stars, and each level drawn in a window shows its raised targets or its
// straw dummy where they stand.
#include "engine/render/projection.h"
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fm::e2e {
namespace {

using eng::Vec3;

std::optional<nlohmann::json> resultLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"level\":", 0) == 0) return nlohmann::json::parse(line);
    return std::nullopt;
}

struct Level {
    const char* scene;
    int id;
    int targets;
    std::vector<const char*> logged;  // lines the run must have logged
};

TEST(TrainingE2E, AutoplayFinishesEachTrainingLevelWithStars) {
    const Level levels[] = {
        {"Training_PopUp", 25, 6, {}},
        // The dummy is shot on the move and goes down at its third hit.
        {"Training_Dummy", 26, 5, {"[Dummy]hit 1 of 3", " walking", "[Dummy]hit 3 of 3"}},
    };
    for (const Level& l : levels) {
        RunResult run =
            runGame(std::string("--headless --scene ") + l.scene + " --autoplay --seed 1");
        ASSERT_EQ(run.exitCode, 0) << l.scene << "\n" << run.output;
        auto result = resultLine(run.output);
        ASSERT_TRUE(result) << l.scene << "\n" << run.output;
        EXPECT_EQ((*result)["level"], l.id);
        EXPECT_GE((*result)["stars"].get<int>(), 1) << result->dump();
        EXPECT_EQ((*result)["targets"], l.targets) << l.scene;
        EXPECT_EQ((*result)["points"], l.targets) << "every target hit in " << l.scene;
        for (const char* line : l.logged)
            EXPECT_TRUE(run.saw(line)) << l.scene << ": no \"" << line << "\"\n" << run.output;
    }
}

/// The flat-screen view from behind the archer's shoulder, the bow raised.
eng::CameraView archerView(const Png& png) {
    eng::CameraView view;
    view.position = {0.6f, 1.75f, -2.4f};
    view.rotation = eng::math::euler(18, 0, 0);
    view.fieldOfView = 60;
    view.pixelWidth = float(png.width);
    view.pixelHeight = float(png.height);
    return view;
}

eng::Vec2 onScreen(const Png& png, Vec3 world) {
    Vec3 s = eng::projection::worldToScreen(archerView(png), world);
    return {s.x, s.y};
}

template <class Match>
int countNear(const Png& png, eng::Vec2 centre, eng::Vec2 half, Match match) {
    int n = 0;
    for (int y = int(centre.y - half.y); y <= int(centre.y + half.y); ++y)
        for (int x = int(centre.x - half.x); x <= int(centre.x + half.x); ++x)
            if (x >= 0 && y >= 0 && x < png.width && y < png.height && match(png.at(x, y))) ++n;
    return n;
}

bool isTargetRed(Png::Rgb p) {
    return p.r > 0.4f && p.r > 2.5f * p.g && p.r > 2.5f * p.b;
}
bool isStraw(Png::Rgb p) {
    return p.r > 0.6f && p.g > 0.5f && p.b < 0.3f && p.r > p.g;
}

std::filesystem::path screenshot(const std::string& scene) {
    const auto shot = outputDir("training_" + scene) / (scene + ".png");
    RunResult run =
        runGame("--scene " + scene + " --seconds 4 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return shot;
}

TEST(TrainingE2E, ThePopUpRangeStandsItsThreeTargetsUp) {
    const auto shot = screenshot("Training_PopUp");
    Png png;
    ASSERT_TRUE(png.load(shot));
    // Raised, each face looks at the archer; lying down it would show only its edge.
    for (Vec3 target : {Vec3(-7.5f, 1.5f, 13), Vec3(1.5f, 1.5f, 16), Vec3(5, 1.5f, 13)}) {
        const eng::Vec2 at = onScreen(png, target);
        EXPECT_GT(countNear(png, at, {24, 24}, isTargetRed), 60)
            << shot << ": no raised target near " << at.x << ", " << at.y;
    }
}

TEST(TrainingE2E, TheDummyYardShowsTheStrawDummyOnItsRoute) {
    const auto shot = screenshot("Training_Dummy");
    Png png;
    ASSERT_TRUE(png.load(shot));
    // Its route runs 6.5 m across the yard at chest height: a band holding the whole walk.
    const eng::Vec2 from = onScreen(png, {0.5f, 1.6f, 12}), to = onScreen(png, {7, 1.6f, 12});
    const eng::Vec2 centre = (from + to) * 0.5f;
    const eng::Vec2 half{(to.x - from.x) / 2 + 40, 60};
    EXPECT_GT(countNear(png, centre, half, isStraw), 300)
        << shot << ": no straw dummy between " << from.x << " and " << to.x;
}

}  // namespace
}  // namespace fm::e2e
