// The bot opens every level: on each level the next one asks stars of, it earns at least those
// stars, for more than one seed, so a round of autoplay reaches the whole registry.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace fm::e2e {
namespace {

using nlohmann::json;

/// One level the bot must earn stars on: what the level after it asks.
struct Gate {
    int id;
    std::string scene;
    int needed;
};

std::vector<Gate> gates() {
    std::ifstream in(dataDir() + "/templates/Managers.json");
    const json levels = json::parse(in)["components"]["ScenesManager"]["levels"];
    std::vector<Gate> out;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const json& next = levels[i + 1];
        if (next["unlockType"] != "PREVIOUS_SCORE") continue;
        out.push_back({levels[i]["SceneID"].get<int>(), levels[i]["SceneName"].get<std::string>(),
                       next["valueToUnlock"].get<int>()});
    }
    return out;
}

int starsOf(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"level\":", 0) == 0) return json::parse(line)["stars"];
    return -1;
}

TEST(Unlocks, TheBotEarnsOnEachLevelTheStarsTheNextLevelAsks) {
    const std::vector<Gate> all = gates();
    ASSERT_GT(all.size(), 20u) << "the registry's levels open one another by stars";
    struct Run {
        const Gate* gate;
        int seed;
        std::future<RunResult> result;
    };
    std::vector<Run> runs;
    for (const Gate& g : all)
        for (int seed : {1, 2})
            runs.push_back({&g, seed, {}});
    // A few programs at a time: the machine is shared.
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t from = 0; from < runs.size(); from += kAtOnce) {
        const std::size_t to = std::min(runs.size(), from + kAtOnce);
        for (std::size_t i = from; i < to; ++i)
            runs[i].result = std::async(std::launch::async, [&r = runs[i]] {
                return runGame("--headless --scene " + r.gate->scene + " --autoplay --seed " +
                               std::to_string(r.seed));
            });
        for (std::size_t i = from; i < to; ++i) {
            Run& r = runs[i];
            SCOPED_TRACE(r.gate->scene + " seed " + std::to_string(r.seed));
            const RunResult run = r.result.get();
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_GE(starsOf(run.output), r.gate->needed)
                << "level " << r.gate->id << " must open level " << r.gate->id + 1;
        }
    }
}

}  // namespace
}  // namespace fm::e2e
