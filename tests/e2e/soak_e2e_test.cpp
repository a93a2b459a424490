// A run of many levels in one process through the real flow: each result dialog's next or
// replay button, the main menu at a stage's end, the level selection's page and row; then
// the progress the run saved, read back and verified.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fm::e2e {
namespace {

using nlohmann::json;

/// Level id -> the stars its unlocking asks of the level before it.
std::map<int, int> starsToUnlock() {
    std::ifstream in(dataDir() + "/templates/Managers.json");
    const json managers = json::parse(in);
    std::map<int, int> needed;
    for (const json& level : managers["components"]["ScenesManager"]["levels"])
        needed[level["SceneID"]] = level["valueToUnlock"];
    return needed;
}

/// What the run printed, in order: each result, whether the main menu was loaded again
/// before it, and the memory lines.
struct Round {
    struct Result {
        json line;
        bool afterMenu = false;
    };
    std::vector<Result> results;
    std::vector<json> memory;
};

Round readRound(const std::string& output) {
    Round round;
    bool menu = false;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"level\":", 0) == 0) {
            round.results.push_back({json::parse(line), menu});
            menu = false;
        } else if (line.rfind("{\"played\":", 0) == 0) {
            round.memory.push_back(json::parse(line));
        } else if (line.find("New scene loaded : MainScene") != std::string::npos) {
            menu = !round.results.empty();
        }
    }
    return round;
}

TEST(Soak, TwelveLevelsGoThroughTheDialogsTheMenuAtAStagesEndAndTheSelection) {
    const auto save = outputDir("soak_twelve") / "save";
    RunResult run = runGame(
        "--headless --autoplay --levels 12 --memory-at 10,12 --seed 1 "
        "--save-dir '" +
        save.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("autoplay: stuck")) << run.output;
    EXPECT_FALSE(run.saw("; skipped")) << run.output;
    const Round round = readRound(run.output);
    ASSERT_EQ(round.results.size(), 12u) << run.output;

    // Level 1 from the menu; then the next level when the result opened it, else a replay;
    // back through the main menu only after a stage's last level.
    const std::map<int, int> needed = starsToUnlock();
    std::map<int, int> best;
    int expected = 1;
    bool crossedAStage = false;
    for (std::size_t i = 0; i < round.results.size(); ++i) {
        const json& r = round.results[i].line;
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["played"], i + 1);
        const int id = r["level"], stars = r["stars"];
        ASSERT_EQ(id, expected);
        const int previous = i ? round.results[i - 1].line["level"].get<int>() : 0;
        EXPECT_EQ(round.results[i].afterMenu, previous % 8 == 0 && previous > 0);
        crossedAStage |= round.results[i].afterMenu;
        best[id] = std::max(best[id], stars);
        const auto next = needed.find(id + 1);
        expected = next != needed.end() && stars >= next->second ? id + 1 : id;
    }
    EXPECT_TRUE(crossedAStage) << "the run went from stage one to stage two";

    ASSERT_EQ(round.memory.size(), 2u) << run.output;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(round.memory[i]["played"], i ? 12 : 10);
        EXPECT_GT(round.memory[i]["rssKiB"].get<int>(), 0);
        EXPECT_GE(round.memory[i]["peakRssKiB"], round.memory[i]["rssKiB"]);
    }

    // What was saved verifies, and each level played keeps its best stars.
    RunResult dump = runGame("--prefs dump --save-dir '" + save.string() + "'");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    std::istringstream lines(dump.output);
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows)
        EXPECT_TRUE(line.size() > 9 && line.ends_with(" verified")) << line;
    EXPECT_GT(rows, 12);
    for (const auto& [id, stars] : best) {
        const std::string key = "\"levelWithId" + std::to_string(id) + "\" ";
        const auto at = dump.output.find(key);
        ASSERT_NE(at, std::string::npos) << key << dump.output;
        const std::string row = dump.output.substr(at, dump.output.find('\n', at) - at);
        EXPECT_NE(row.find("\\\"Score\\\":" + std::to_string(stars) + ","), std::string::npos)
            << row;
    }
}

TEST(Soak, ALevelCountThatIsNotAWholeNumberAboveZeroIsRefused) {
    for (const char* bad : {"0", "-3", "abc", "2.5", "''"}) {
        RunResult run = runGame(std::string("--headless --autoplay --levels ") + bad);
        EXPECT_NE(run.exitCode, 0) << bad;
        EXPECT_TRUE(run.saw("--levels: expected a whole number of levels from 1 up")) << run.output;
    }
    RunResult alone = runGame("--headless --levels 3");
    EXPECT_NE(alone.exitCode, 0);
    EXPECT_TRUE(alone.saw("--levels requires --autoplay")) << alone.output;
}

}  // namespace
}  // namespace fm::e2e
