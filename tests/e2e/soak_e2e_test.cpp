// A run of many levels in one process through the real flow: each result dialog's next or
// replay button, the main menu at a stage's end or after three tries, the level selection's
// page and row, a new round after the registry's last level; then the progress the run saved,
// read back and verified.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fm::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path managersOf(const fs::path& data) {
    return data / "templates" / "Managers.json";
}

/// A copy of the game's data whose level `id` asks more stars of the level before it than a
/// level gives: the bot earns every star it can and still gives up there.
fs::path dataWithLevelOutOfReach(int id) {
    const fs::path dir = outputDir("soak_out_of_reach") / "data";
    fs::copy(dataDir(), dir, fs::copy_options::recursive);
    json managers = json::parse(std::ifstream(managersOf(dir)));
    for (json& level : managers["components"]["ScenesManager"]["levels"])
        if (level["SceneID"] == id) level["valueToUnlock"] = 4;
    std::ofstream(managersOf(dir)) << managers.dump(1);
    return dir;
}

/// The registry's levels in menu order: which are open on a fresh save, and the stars each
/// asks of the level before it.
struct Registry {
    std::vector<int> ids;
    std::map<int, int> needed;
    std::map<int, bool> open;

    explicit Registry(const fs::path& data) {
        std::ifstream in(managersOf(data));
        const json managers = json::parse(in);
        for (const json& level : managers["components"]["ScenesManager"]["levels"]) {
            const int id = level["SceneID"];
            ids.push_back(id);
            needed[id] = level["valueToUnlock"];
            open[id] = level["unlockType"] == "ALWAYS_UNLOCKED";
        }
    }
    /// The first open level after `id` in menu order, else the first one.
    int openAfter(int id) const {
        auto at = std::find(ids.begin(), ids.end(), id);
        for (auto i = at == ids.end() ? ids.begin() : at + 1; i != ids.end(); ++i)
            if (open.at(*i)) return *i;
        return ids.front();
    }
};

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

TEST(Soak, LevelsFollowTheDialogsTheMenuAtAStagesEndOrAfterThreeTriesAndTheSelection) {
    const auto save = outputDir("soak_round") / "save";
    const fs::path data = dataWithLevelOutOfReach(10);
    RunResult run = runGame("--headless --autoplay --levels 15 --memory-at 10,15 --seed 1 " +
                            std::string("--data-dir '") + data.string() + "' --save-dir '" +
                            save.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.saw("autoplay: stuck")) << run.output;
    EXPECT_FALSE(run.saw("; skipped")) << run.output;
    const Round round = readRound(run.output);
    ASSERT_EQ(round.results.size(), 15u) << run.output;

    // From the menu to level 1; then the dialog's next level when the result opened it, else
    // a replay; through the main menu after a stage's last level or a third try, to the next
    // open level there.
    Registry registry(data);
    std::map<int, int> best;
    int expected = registry.ids.front(), tries = 0;
    bool expectMenu = false;
    std::vector<int> ids;
    for (std::size_t i = 0; i < round.results.size(); ++i) {
        const json& r = round.results[i].line;
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["played"], i + 1);
        const int id = r["level"], stars = r["stars"];
        ASSERT_EQ(id, expected);
        EXPECT_EQ(round.results[i].afterMenu, expectMenu);
        ids.push_back(id);
        tries = i && ids[i - 1] == id ? tries + 1 : 1;
        best[id] = std::max(best[id], stars);
        const bool last = id == registry.ids.back() || id % 8 == 0;
        if (registry.needed.count(id + 1) && stars >= registry.needed[id + 1])
            registry.open[id + 1] = true;
        const bool nextOpen = !last && registry.open[id + 1];
        expectMenu = last || (!nextOpen && tries >= 3);
        expected = expectMenu ? registry.openAfter(id) : nextOpen ? id + 1 : id;
    }
    const std::vector<int> flow = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 25, 26, 1, 2};
    EXPECT_EQ(ids, flow) << "a stage's end, a give-up, the registry's end and a new round";

    ASSERT_EQ(round.memory.size(), 2u) << run.output;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(round.memory[i]["played"], i ? 15 : 10);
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
    EXPECT_GT(rows, int(best.size()));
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
