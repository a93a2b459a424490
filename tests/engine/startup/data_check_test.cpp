// --check-data lists every problem of a data folder and fails; a sound folder passes.
#include "engine/startup/data_check.h"
#include "engine/scene/reflection.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <cstdio>
#include <string>

namespace eng {
namespace {

// Tests the data check at two levels: DataCheck called directly with a registry the test adds
// nothing to, and the built program run as a child process and judged by its exit status and
// printed text. Both go over the same broken folder but expect different totals, 12 and 14, so a
// change to that folder can mean updating both. The program is also run on the sound game data,
// for a short headless session and for its options. Those runs go through runProgram, which hands
// back status and output together.
const std::string kBroken = std::string(FM_TEST_FIXTURES_DIR) + "/broken_data";

// True if a single line holds both a and b, in whatever order. Matching them within one entry ties
// the reason to the right location; two problems that each hold half do not count.
bool anyContains(const std::vector<std::string>& lines, const std::string& a,
                 const std::string& b) {
    for (const auto& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

// Must equal the over-long scene name in the fixture's build.json. Searching for all 300
// characters proves that the message carries the name whole rather than cut to a fixed buffer.
const std::string kLong(300, 'x');

TEST(DataCheck, ListsEveryProblemOfABrokenFolder) {
    TypeRegistry types;
    std::vector<std::string> problems = DataCheck(kBroken, types).run();
    EXPECT_TRUE(anyContains(problems, "build.json: scenes[1]", "no scene named \"Missing\""));
    EXPECT_TRUE(anyContains(problems, "build.json: scenes[2]", "no scene named \"" + kLong));
    EXPECT_TRUE(anyContains(problems, "Broken.scene.json: objects[0].components.NoSuchType",
                            "unknown component type"));
    EXPECT_TRUE(anyContains(problems, "Broken.scene.json: objects[1].lyaer", "unknown member"));
    EXPECT_TRUE(anyContains(problems, "Truncated.scene.json: not valid JSON", "line 2"));
    EXPECT_TRUE(anyContains(problems, "Overflow.scene.json: not valid JSON", "1e999"));
    // No Button type in this registry: the event's scene only names an unknown type here.
    EXPECT_TRUE(anyContains(problems, "BadEvent.scene.json: objects[0].components.Button",
                            "unknown component type"));
    EXPECT_TRUE(anyContains(problems, "Named.json: name", "expected a string, got {\"not\""));
    EXPECT_TRUE(anyContains(problems, "Named.json: layer", "expected a layer number 0..31"));
    EXPECT_TRUE(
        anyContains(problems, "Thing.json: transform.position", "expected an array of 3 numbers"));
    EXPECT_TRUE(anyContains(problems, "lang/EN: line 2: not valid JSON", "invalid literal"));
    // Eleven problems are matched one by one above, so the total also catches extra or repeated
    // reports. The list is printed on a mismatch.
    EXPECT_EQ(problems.size(), 12u) << testing::PrintToString(problems);
}

/// Runs the program and returns its exit status and output.
std::pair<int, std::string> runProgram(const std::string& args) {
    // Standard error is merged into standard output because popen captures just the latter.
    std::string cmd = std::string(FM_FLETCHMOOR_BIN) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again. Reading to the end before pclose keeps the child from writing to a closed pipe.
    while (p && fgets(buf.data(), buf.size(), p))
        out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(DataCheck, ProgramExitsOneOnABrokenFolderAndZeroOnTheGameData) {
    // Status 1 is "problems found"; anything above it, or a signal (-1 here), is a crash.
    auto [brokenStatus, brokenOut] = runProgram("--check-data --data-dir " + kBroken);
    EXPECT_EQ(brokenStatus, 1) << brokenOut;
    // These are prefixes of the printed lines, so the wording after them may change freely.
    // Button.onClick is looked into here, whereas the direct call above stops at the unknown type.
    for (const char* line : {
             "Broken.scene.json: objects[0].components.NoSuchType: unknown component type",
             "BadEvent.scene.json: objects[0].components.Button.onClick[0].component: expected a "
             "string, got 5",
             "Overflow.scene.json: not valid JSON",
             "Named.json: name: expected a string",
             "build.json: scenes[2]: no scene named \"xxxxxxxx",
             "settings.json: physics.gravity[1]: number 1e+300 is too large",
             "settings.json: physics.ignore[0][0]: expected a layer name",
             "LongAsset.scene.json: objects[0].components.Image.sprite: ",
         })
        EXPECT_NE(brokenOut.find(line), std::string::npos) << line << "\n" << brokenOut;
    EXPECT_NE(brokenOut.find("data check: 14 problems"), std::string::npos) << brokenOut;

    auto [status, out] = runProgram("--check-data --data-dir " + std::string(FM_TEST_DATA_DIR));
    EXPECT_EQ(status, 0) << out;
}

TEST(Program, HeadlessRunStopsAfterItsFramesAndRejectsBadOptions) {
    // Its own save folder: a test never touches the player's progress (nor meets a running game).
    const std::string saveDir =
        (std::filesystem::temp_directory_path() / ("fm_program_" + std::to_string(::getpid())))
            .string();
    // The frame limit also lets the test finish, since runProgram reads until the child closes its
    // output. The process id in the folder name keeps test processes running side by side apart.
    auto [status, out] = runProgram("--headless --frames 10 --save-dir " + saveDir +
                                    " --data-dir " + std::string(FM_TEST_DATA_DIR));
    std::filesystem::remove_all(saveDir);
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
