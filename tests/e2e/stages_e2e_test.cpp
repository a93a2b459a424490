// The three stages through the program: the bot finishes every level of a stage with a star
// (the stage's levels run side by side), and one level of each stage is drawn in its setting.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fm::e2e {
namespace {

using nlohmann::json;

// A missing or broken registry file makes the parse throw, which fails the calling test. The
// returned list is a copy, so it outlives the temporary document it is read from.
json registryLevels() {
    std::ifstream in(dataDir() + "/templates/Managers.json");
    return json::parse(in)["components"]["ScenesManager"]["levels"];
}

// Finds the result by the text a line starts with, so "level" has to be the first key printed.
// Other output is passed over, the first match wins, and a run that printed no result gives
// nullopt.
std::optional<json> resultLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"level\":", 0) == 0) return json::parse(line);
    return std::nullopt;
}

// Both ids are inclusive: fromId 1 and toId 8 cover eight levels.
struct Stage {
    const char* name;
    int fromId, toId;
    const char* pictured;  // the level whose frame is taken
};

class EveryStage : public ::testing::TestWithParam<Stage> {};

TEST_P(EveryStage, TheBotFinishesEachLevelWithAStar) {
    const Stage& stage = GetParam();
    struct Run {
        int id;
        std::string scene;
        std::future<RunResult> result;
    };
    // Each future comes from std::async, so its destructor waits for its run. An assertion that
    // leaves the test early still lets the remaining programs end first.
    std::vector<Run> runs;
    for (const json& level : registryLevels()) {
        const int id = level["SceneID"];
        if (id < stage.fromId || id > stage.toId) continue;
        const std::string scene = level["SceneName"];
        // The scene and id are captured by value because the loop moves on while the thread still
        // needs them. Using the id as the seed gives each level its own seed, the same one every
        // time.
        runs.push_back({id, scene, std::async(std::launch::async, [scene, id] {
                            return runGame("--headless --scene " + scene + " --autoplay --seed " +
                                           std::to_string(id));
                        })});
    }
    // For ids 1 to 8 this asks for 8 - 1 + 1 = 8 runs. Without it a registry with no matching
    // level would pass with nothing played.
    ASSERT_EQ(int(runs.size()), stage.toId - stage.fromId + 1) << "every id of the stage is used";
    for (Run& run : runs) {
        SCOPED_TRACE(run.scene);
        // Waits for this run if it is still going; a future gives its result only once. Results
        // are checked in registry order, whichever run ends first.
        RunResult r = run.result.get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto result = resultLine(r.output);
        ASSERT_TRUE(result) << r.output;
        EXPECT_EQ((*result)["level"], run.id);
        EXPECT_EQ((*result)["points"], (*result)["targets"]) << result->dump();
        EXPECT_GE((*result)["stars"].get<int>(), 1) << result->dump();
    }
}

/// Distinct colours on a coarse grid: a blank or one-colour frame has one or two.
std::size_t colours(const Png& png) {
    std::set<int> seen;
    for (int y = 0; y < png.height; y += 16)
        for (int x = 0; x < png.width; x += 16) {
            const Png::Rgb p = png.at(x, y);
            // Packs each channel into five bits, so nearly equal shades count as one colour. For r
            // 1, g 0.5, b 0 the key is 31 << 10 | 15 << 5 | 0 = 32224.
            seen.insert(int(p.r * 31) << 10 | int(p.g * 31) << 5 | int(p.b * 31));
        }
    return seen.size();
}

// Red has to outweigh green and blue by 2.5 times, so white and grey never match however bright
// they are: 0.6, 0.2, 0.2 passes since 0.6 > 0.5. The 0.4 floor drops near-black pixels such as
// 0.05, 0.01, 0.01, which the ratios alone would let through.
bool anyTargetRed(const Png& png) {
    for (int y = 0; y < png.height; y += 3)
        for (int x = 0; x < png.width; x += 3) {
            const Png::Rgb p = png.at(x, y);
            if (p.r > 0.4f && p.r > 2.5f * p.g && p.r > 2.5f * p.b) return true;
        }
    return false;
}

TEST_P(EveryStage, ALevelIsDrawnWithItsTargetsInItsSetting) {
    const Stage& stage = GetParam();
    const auto shot =
        outputDir(std::string("stage_") + stage.name) / (std::string(stage.pictured) + ".png");
    // Unlike the bot's runs this one goes without --headless, since its picture is what gets
    // checked.
    RunResult run = runGame(std::string("--scene ") + stage.pictured +
                            " --seconds 3 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << run.output;
    EXPECT_GT(colours(png), 40u) << "terrain, scenery and sky, not a bare floor: " << shot;
    EXPECT_TRUE(anyTargetRed(png)) << "the targets stand in view: " << shot;
}

INSTANTIATE_TEST_SUITE_P(ThreeStages, EveryStage,
                         ::testing::Values(Stage{"meadow", 1, 8, "Level_3"},
                                           Stage{"forest", 9, 16, "Forest_3"},
                                           Stage{"castle", 17, 24, "Castle_6"}),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             // The stage name ends the test's name, so names have to be unique and
                             // hold only characters GoogleTest allows there.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace fm::e2e
