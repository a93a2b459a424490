// Wind through the real program: Level_1 with a Wind object added from tests/fixtures. Set to
// none it plays exactly as the level without one; in a crosswind the bot aims off and still
// lands every arrow where it does in calm air.
#include "program_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fm::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

std::string resultLine(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("{\"level\":", 0) == 0) return line;
    return {};
}

/// A copy of the game's data whose Level_1 also holds the wind object of fixture `name`,
/// its strength set to `strength` m/s when given.
fs::path dataWithWind(const std::string& name, float strength = -1) {
    const fs::path dir = outputDir("wind_" + name + std::to_string(int(strength))) / "data";
    fs::copy(dataDir(), dir, fs::copy_options::recursive);
    const fs::path scene = dir / "scenes" / "Level_1.scene.json";
    json level = readJson(scene);
    json wind = readJson(fs::path(fixturesDir()) / "gameplay" / "wind" / (name + ".json"));
    if (strength >= 0) wind["components"]["Wind"]["strength"] = strength;
    level["objects"].push_back(wind);
    std::ofstream(scene) << level.dump(2);
    return dir;
}

std::string botRun(const std::string& dataArgs) {
    RunResult run = runGame("--headless --scene Level_1 --autoplay --seed 1" + dataArgs);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string line = resultLine(run.output);
    EXPECT_FALSE(line.empty()) << run.output;
    return line;
}

TEST(WindE2E, AWindSetToNonePlaysTheLevelExactlyAsNoWindAtAll) {
    const std::string calm = botRun("");
    EXPECT_EQ(botRun(" --data-dir '" + dataWithWind("off").string() + "'"), calm);
}

TEST(WindE2E, InACrosswindTheBotAimsOffAndHitsEveryTarget) {
    const json calm = json::parse(botRun(""));
    // At 6 m/s across, an arrow aimed straight lands off the bull's eye (less experience);
    // aimed against the predicted drift it scores as in calm air.
    const json six =
        json::parse(botRun(" --data-dir '" + dataWithWind("crosswind", 6).string() + "'"));
    EXPECT_EQ(six, calm);
    // At 15 m/s an arrow aimed straight misses targets outright.
    const json gale =
        json::parse(botRun(" --data-dir '" + dataWithWind("crosswind", 15).string() + "'"));
    EXPECT_EQ(gale["points"], 5) << gale.dump();
    EXPECT_EQ(gale["stars"], 3) << gale.dump();
}

}  // namespace
}  // namespace fm::e2e
