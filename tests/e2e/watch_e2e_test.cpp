// --watch through the program: a template saved while a level runs headless reloads the level;
// a broken save is reported and the level kept; the saved progress is left alone.
#include "program_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace fm::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kTimeout = 60s;  // generous: the sanitizer builds start slowly

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// An editor's save: a temporary file written beside the real one, then renamed over it.
void save(const fs::path& file, const std::string& text) {
    fs::path temp = file.parent_path() / ("." + file.filename().string() + ".swp");
    std::ofstream(temp, std::ios::binary) << text;
    fs::rename(temp, file);
}

/// A store dump with its clock readings blanked: two runs a second apart save other times.
std::string withoutTimes(const std::string& dump) {
    static const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
    return std::regex_replace(dump, time, "TIME");
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

TEST(WatchE2e, ASavedTemplateReloadsTheRunningLevelAndABrokenOneIsReportedAndKept) {
    const fs::path dir = outputDir("reload");
    const fs::path data = dir / "data";
    fs::copy(dataDir(), data, fs::copy_options::recursive);
    const fs::path plate = data / "templates" / "DummyTargetPlate.json";
    const std::string original = readText(plate);
    ASSERT_NE(original.find('{'), std::string::npos);

    RunningGame game("--headless --watch --scene Training_Dummy --seconds 600 --data-dir " +
                     quoted(data) + " --save-dir " + quoted(dir / "save"));
    ASSERT_TRUE(game.waitFor("watching", kTimeout)) << game.output();
    ASSERT_TRUE(game.waitFor("New scene loaded : Training_Dummy", kTimeout)) << game.output();

    std::string broken = original;
    broken.insert(broken.find('{') + 1, "\"sparkle\": 1, ");
    save(plate, broken);
    EXPECT_TRUE(game.waitFor("DummyTargetPlate.json: sparkle: unknown member", kTimeout))
        << game.output();
    EXPECT_TRUE(game.waitFor("kept Training_Dummy as it was", kTimeout)) << game.output();

    save(plate, original + "\n");
    EXPECT_TRUE(game.waitFor(
        "reloaded Training_Dummy after templates/DummyTargetPlate.json changed", kTimeout))
        << game.output();
    EXPECT_TRUE(game.waitFor("New scene loaded : Training_Dummy", kTimeout)) << game.output();

    RunResult end = game.stop();
    EXPECT_EQ(end.exitCode, 0) << end.output;
    EXPECT_EQ(end.output.find("reloaded Training_Dummy", end.output.find("kept Training_Dummy")),
              end.output.rfind("reloaded Training_Dummy"))
        << "the broken save reloaded nothing, the repair once:\n"
        << end.output;

    // The progress a run saves is the same with or without the reload.
    RunResult plain = runGame("--headless --scene Training_Dummy --frames 50 --data-dir " +
                              quoted(data) + " --save-dir " + quoted(dir / "plain"));
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    RunResult watched = runGame("--prefs dump --save-dir " + quoted(dir / "save"));
    RunResult unwatched = runGame("--prefs dump --save-dir " + quoted(dir / "plain"));
    EXPECT_NE(watched.output.find("itemWithId0"), std::string::npos) << watched.output;
    EXPECT_EQ(withoutTimes(watched.output), withoutTimes(unwatched.output));
}

}  // namespace
}  // namespace fm::e2e
