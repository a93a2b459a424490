// The lever dungeon through the real program: the bot pulls the levers, takes the key and
// finishes with stars; the first-visit hint shows once per installation; a screenshot shows
// the dungeon as the player first sees it.
#include "engine/render/projection.h"
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

namespace fm::e2e {
namespace {

using nlohmann::json;

// Returns the first line that starts with the prefix: rfind with position 0 tests only the start,
// so the same text deeper in a log line is ignored. No such line gives nullopt, which the caller
// asserts on; a matching line that is broken JSON throws out of parse and so fails the test.
std::optional<json> resultLine(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("{\"level\":", 0) == 0) return json::parse(line);
    return std::nullopt;
}

// Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a fragment found twice in
// one line counts once.
int linesWith(const std::string& output, const std::string& fragment) {
    std::istringstream lines(output);
    std::string line;
    int n = 0;
    while (std::getline(lines, line))
        n += line.find(fragment) != std::string::npos;
    return n;
}

TEST(MechanismsE2E, AutoplayPullsTheLeversTakesTheKeyAndFinishesTheDungeon) {
    // The autoplay run writes this save folder and the two --prefs runs below read it back, so
    // they must come after it.
    const auto save = outputDir("dungeon_autoplay") / "save";
    RunResult run = runGame("--headless --scene Dungeon_Levers --autoplay --seed 1 --save-dir '" +
                            save.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto result = resultLine(run.output);
    ASSERT_TRUE(result) << run.output;
    EXPECT_EQ((*result)["level"], 13);
    EXPECT_GE((*result)["stars"].get<int>(), 1) << result->dump();
    EXPECT_EQ((*result)["targets"], 5);
    EXPECT_EQ((*result)["points"], 5);
    EXPECT_EQ(linesWith(run.output, "first contact with \"Handle\""), 4) << "the four levers";

    // The key was picked up (its record saved) and spent on the last gate.
    RunResult key = runGame("--save-dir '" + save.string() + "' --prefs get itemWithId5");
    // The record has to exist with quantity 0; a key that was never picked up leaves no such text
    // to find.
    EXPECT_TRUE(key.saw("\"Quantity\":0")) << key.output;
    RunResult intro = runGame("--save-dir '" + save.string() + "' --prefs get dungeonLeversIntro");
    EXPECT_TRUE(intro.saw("1")) << intro.output;
}

TEST(MechanismsE2E, TheFirstVisitHintShowsOnTheFirstRunOnly) {
    const auto dir = outputDir("dungeon_hint");
    // runIndex only names the dump file. The save folder is the same for both calls, which is how
    // the second run can know of the first visit, so the two calls must stay in this order.
    auto hintShown = [&](int runIndex) {
        const auto dump = dir / ("ui" + std::to_string(runIndex) + ".json");
        RunResult run = runGame("--headless --scene Dungeon_Levers --seconds 3 --save-dir '" +
                                (dir / "save").string() + "' --ui-dump '" + dump.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dump);
        // With exceptions off, a missing or broken dump gives a discarded value, which is not an
        // object.
        const json ui = json::parse(in, nullptr, false);
        EXPECT_TRUE(ui.is_object()) << run.output;
        // EXPECT_TRUE does not stop the lambda, so leave before indexing something that is not an
        // object. The failure is recorded already, so this false cannot pass for a hidden hint.
        if (!ui.is_object()) return false;
        for (const json& e : ui["elements"])
            if (e.value("path", "") == "DungeonHud/Hint") return true;
        return false;
    };
    EXPECT_TRUE(hintShown(1));
    EXPECT_FALSE(hintShown(2));
}

// Red must exceed 2.5 times both other channels: (0.6, 0.2, 0.2) passes as 0.6 > 0.5, while (0.6,
// 0.3, 0.2) fails against 0.75.
bool isKnobRed(Png::Rgb p) {
    return p.r > 0.45f && p.r > 2.5f * p.g && p.r > 2.5f * p.b;
}
bool isStone(Png::Rgb p) {
    return std::abs(p.r - p.g) < 0.06f && std::abs(p.g - p.b) < 0.08f && p.r < 0.75f;
}

TEST(MechanismsE2E, AScreenshotShowsTheDungeonHallAndItsFirstLever) {
    const auto shot = outputDir("dungeon_screenshot") / "dungeon_levers.png";
    RunResult run =
        runGame("--scene Dungeon_Levers --seconds 3 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    ASSERT_EQ(png.width, 1280);

    eng::CameraView view;
    view.position = {0.6f, 1.75f, -2.4f};
    view.rotation = eng::math::euler(18, 0, 0);
    view.fieldOfView = 60;
    view.pixelWidth = float(png.width);
    view.pixelHeight = float(png.height);
    const eng::Vec3 knob = eng::projection::worldToScreen(view, {-5.26f, 2.37f, 8});
    bool red = false;
    // Tries every second pixel of a square reaching 50 pixels each way; both loops stop at the
    // first red one. The range test keeps a point near the border from reading outside the
    // picture.
    for (int y = int(knob.y) - 50; y <= int(knob.y) + 50 && !red; y += 2)
        for (int x = int(knob.x) - 50; x <= int(knob.x) + 50 && !red; x += 2)
            if (x >= 0 && y >= 0 && x < png.width && y < png.height) red = isKnobRed(png.at(x, y));
    EXPECT_TRUE(red) << "the first lever's red knob near (" << knob.x << ", " << knob.y << ") in "
                     << shot;
    // The floor below the archer is stone, not the meadow outside.
    int stone = 0, samples = 0;
    // At a width of 1280 this samples x = 40, 120, ... 1240, which is 16 pixels of row 60, so at
    // least 9 must look like stone.
    for (int x = 40; x < png.width; x += 80, ++samples)
        stone += isStone(png.at(x, 60));
    EXPECT_GT(stone, samples / 2) << shot;
}

}  // namespace
}  // namespace fm::e2e
