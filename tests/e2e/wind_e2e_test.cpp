// Wind through the real program: Level_1 with a Wind object added from tests/fixtures. Set to
// none it plays exactly as the level without one; in a crosswind the bot aims off and still
// lands every arrow where it does in calm air. Windowed, the HUD shows the wind's gauge and a
// three-star ending is seen from behind its last arrow.
#include "program_run.h"
#include "ui_dump.h"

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

json fixture(const std::string& name) {
    return readJson(fs::path(fixturesDir()) / "gameplay" / "wind" / (name + ".json"));
}

/// A copy of the game's data whose Level_1 also holds the wind object of fixture `name`,
/// its strength set to `strength` m/s when given, and the wind flag when `flag`.
fs::path dataWithWind(const std::string& name, float strength = -1, bool flag = false) {
    const fs::path dir =
        outputDir("wind_" + name + std::to_string(int(strength)) + (flag ? "_flag" : "")) / "data";
    fs::copy(dataDir(), dir, fs::copy_options::recursive);
    const fs::path scene = dir / "scenes" / "Level_1.scene.json";
    json level = readJson(scene);
    json wind = fixture(name);
    if (strength >= 0) wind["components"]["Wind"]["strength"] = strength;
    level["objects"].push_back(wind);
    if (flag) level["objects"].push_back(fixture("flag"));
    std::ofstream(scene) << level.dump(2);
    return dir;
}

bool isGaugePanel(Png::Rgb p) {  // the HUD's dark brown panels, drawn over sky or ground
    return p.r < 0.35f && p.g < 0.25f && p.b < 0.2f && p.r > p.b;
}
bool isPurple(Png::Rgb p) {  // the archer's hood
    return p.r > p.g + 0.12f && p.b > p.g + 0.2f;
}
bool isPale(Png::Rgb p) {  // the arrow's fletching and its trail
    return p.r > 0.7f && p.g > 0.7f && p.b > 0.7f;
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

TEST(WindE2E, TheHudShowsTheWindGaugeOnlyWhenTheLevelHasWind) {
    auto gaugePixels = [](const std::string& dataArgs, const std::string& file) {
        const fs::path shot = outputDir("wind_hud_" + file) / (file + ".png");
        RunResult run = runGame("--scene Level_1 --seconds 3 --seed 1 --screenshot '" +
                                shot.string() + "'" + dataArgs);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Png png;
        EXPECT_TRUE(png.load(shot)) << shot;
        // The gauge sits under the targets line, at the top middle.
        return countIn(png, 0.43f, 0.11f, 0.57f, 0.18f, isGaugePanel);
    };
    const int calm = gaugePixels("", "calm");
    const int windy = gaugePixels(
        " --data-dir '" + dataWithWind("crosswind", 6, true).string() + "'", "crosswind");
    EXPECT_LT(calm, 50);
    EXPECT_GT(windy, 2000);
}

TEST(WindE2E, AThreeStarEndingIsSeenFromBehindItsLastArrow) {
    const std::string data = " --data-dir '" + dataWithWind("crosswind", 6, true).string() + "'";
    // Windowed frames follow the wall clock, and so does the run's length: the first run
    // tells when the ride starts; the ride lasts some 5 s, and the second run ends 2 s into it.
    RunResult first = runGame("--scene Level_1 --autoplay --seed 1" + data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string said = "following the last shot";
    const std::size_t at = first.output.find(said);
    ASSERT_NE(at, std::string::npos) << first.output;
    const std::size_t from = first.output.find(" from ", at);
    ASSERT_NE(from, std::string::npos);
    const float start = std::stof(first.output.substr(from + 6));
    const fs::path shot = outputDir("wind_arrow_camera") / "arrow_camera.png";
    RunResult run =
        runGame("--scene Level_1 --autoplay --seed 1 --seconds " + std::to_string(start + 2) +
                " --screenshot '" + shot.string() + "'" + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.saw("following the last shot")) << run.output;
    Png png;
    ASSERT_TRUE(png.load(shot)) << shot;
    // The view left the archer's shoulder (no hood in sight) for the arrow's tail, at the
    // middle of the picture with its trail below it.
    EXPECT_EQ(countIn(png, 0, 0, 1, 1, isPurple), 0) << shot;
    EXPECT_GT(countIn(png, 0.45f, 0.55f, 0.55f, 1, isPale), 200) << shot;
}

}  // namespace
}  // namespace fm::e2e
