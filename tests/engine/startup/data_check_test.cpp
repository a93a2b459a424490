// --check-data lists every problem of a data folder and fails; a sound folder passes.
#include "engine/startup/data_check.h"
#include "engine/scene/reflection.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace eng {
namespace {

const std::string kBroken = std::string(FM_TEST_FIXTURES_DIR) + "/broken_data";

bool anyContains(const std::vector<std::string>& lines, const std::string& a,
                 const std::string& b) {
    for (const auto& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

TEST(DataCheck, ListsEveryProblemOfABrokenFolder) {
    TypeRegistry types;
    std::vector<std::string> problems = DataCheck(kBroken, types).run();
    EXPECT_TRUE(anyContains(problems, "build.json: scenes[1]", "no scene file scenes/Missing"));
    EXPECT_TRUE(anyContains(problems, "Broken.scene.json: objects[0].components.NoSuchType",
                            "unknown component type"));
    EXPECT_TRUE(anyContains(problems, "Broken.scene.json: objects[1].lyaer", "unknown member"));
    EXPECT_TRUE(anyContains(problems, "Truncated.scene.json:2:", "invalid JSON"));
    EXPECT_TRUE(
        anyContains(problems, "Thing.json: transform.position", "expected an array of 3 numbers"));
    EXPECT_TRUE(anyContains(problems, "lang/EN:2", "not a JSON object"));
    EXPECT_EQ(problems.size(), 6u) << testing::PrintToString(problems);
}

/// Runs the program and returns its exit status and output.
std::pair<int, std::string> runProgram(const std::string& args) {
    std::string cmd = std::string(FM_FLETCHMOOR_BIN) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p))
        out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(DataCheck, ProgramExitsOneOnABrokenFolderAndZeroOnTheGameData) {
    auto [brokenStatus, brokenOut] = runProgram("--check-data --data-dir " + kBroken);
    EXPECT_EQ(brokenStatus, 1);
    EXPECT_NE(brokenOut.find("unknown component type \"NoSuchType\""), std::string::npos)
        << brokenOut;
    EXPECT_NE(brokenOut.find("data check: 6 problems"), std::string::npos) << brokenOut;

    auto [status, out] = runProgram("--check-data --data-dir " + std::string(FM_TEST_DATA_DIR));
    EXPECT_EQ(status, 0) << out;
}

TEST(Program, HeadlessRunStopsAfterItsFramesAndRejectsBadOptions) {
    auto [status, out] =
        runProgram("--headless --frames 10 --data-dir " + std::string(FM_TEST_DATA_DIR));
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("stopped after 10 frames"), std::string::npos) << out;
    EXPECT_NE(runProgram("--frames -3").first, 0);
    auto [helpStatus, help] = runProgram("--help");
    EXPECT_EQ(helpStatus, 0);
    for (const char* opt :
         {"--headless", "--scene", "--frames", "--seconds", "--seed", "--data-dir", "--check-data",
          "--input-script", "--screenshot", "--prefs"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace eng
