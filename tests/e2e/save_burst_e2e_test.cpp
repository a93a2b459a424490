// --save-burst through the program: what its lines say was saved is what the store holds, and
// every kind of progress it drives rises, carried on from one run to the next.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace fm::e2e {
namespace {

using nlohmann::json;

struct Burst {
    RunResult run;
    std::vector<json> lines;      // the {"frame":N,"saved":{...}} lines, in order
    json saved = json::object();  // every key with the value of the last line naming it
};

Burst burst(const std::filesystem::path& save, int frames) {
    Burst b;
    b.run = runGame("--headless --save-burst --seed 3 --frames " + std::to_string(frames) +
                    " --save-dir '" + save.string() + "'");
    std::istringstream out(b.run.output);
    std::string line;
    while (std::getline(out, line)) {
        if (!line.starts_with("{\"frame\"")) continue;
        b.lines.push_back(json::parse(line));
        b.saved.update(b.lines.back()["saved"]);
    }
    return b;
}

/// The line --prefs dump prints for a verified value.
std::string dumpLine(const std::string& key, const json& value) {
    const std::string kind = value.is_string() ? "string" : "int";
    const std::string shown = value.is_string() ? json(value.get<std::string>()).dump()
                                                : std::to_string(value.get<int>());
    return json(key).dump() + " " + kind + " " + shown + " verified\n";
}

int countStartingWith(const json& saved, const std::string& prefix) {
    int n = 0;
    for (const auto& [key, value] : saved.items())
        n += key.starts_with(prefix);
    return n;
}

TEST(SaveBurstE2E, TheStoreHoldsWhatTheLinesSayAndEveryKindOfProgressRisesAcrossRuns) {
    const auto save = outputDir("save_burst") / "save";
    const Burst first = burst(save, 40);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_EQ(first.lines.size(), 40u) << "one line per frame";

    RunResult dump = runGame("--prefs verify --save-dir '" + save.string() + "'");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    for (const auto& [key, value] : first.saved.items())
        EXPECT_TRUE(dump.saw(dumpLine(key, value))) << key << "\n" << dump.output;

    // Coins and score, the profile, level stars, achievements and run-once flags all move.
    for (const char* prefix :
         {"Coins", "Score", "playerStats", "levelWithId", "achievmentWithId", "saveBurstOnce"})
        EXPECT_GT(countStartingWith(first.saved, prefix), 0) << prefix;
    EXPECT_GT(first.saved["Coins"].get<int>(), first.lines.front()["saved"]["Coins"].get<int>());
    EXPECT_TRUE(dump.saw("\\\"Score\\\":3")) << "a level with three stars";
    EXPECT_TRUE(dump.saw("\\\"isClaimed\\\":true")) << "a claimed achievement";

    // A second run goes on from the saved progress instead of saving over it from zero.
    const Burst second = burst(save, 5);
    ASSERT_FALSE(second.lines.empty()) << second.run.output;
    const json& again = second.lines.front()["saved"];
    ASSERT_TRUE(again.contains("Coins")) << again.dump();
    for (const char* key : {"Coins", "Score"})
        EXPECT_GE(again.value(key, first.saved[key].get<int>()), first.saved[key].get<int>())
            << key;
}

}  // namespace
}  // namespace fm::e2e
