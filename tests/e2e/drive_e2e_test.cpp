// Driving the program from outside: input scripts click buttons by name, --ui-dump reads the
// interface back, --size sets the screen, and a limited autoplay run goes on past its result.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace fm::e2e {
namespace {

using nlohmann::json;

int linesWith(const std::string& output, const std::string& a, const std::string& b) {
    std::istringstream lines(output);
    std::string line;
    int n = 0;
    while (std::getline(lines, line))
        n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    return n;
}

// UiCheck: "Play" makes "Locked" interactable. A click on Locked before that is refused with
// one warning; the same click by scene path afterwards goes through without one.
TEST(DriveE2E, AScriptedClickOnPlayUnlocksTheLockedButtonAsTheDumpShows) {
    const auto dir = outputDir("drive_click");
    const auto script = dir / "click.json";
    std::ofstream(script) << R"({"events": [
        {"frame": 2, "click": "Locked"},
        {"frame": 3, "click": "Play"},
        {"frame": 5, "click": "Canvas/Panel/Locked"},
        {"frame": 6, "click": "NoSuchButton"}]})";
    const auto dumpFile = dir / "ui.json";
    RunResult run = runGame("--headless --scene UiCheck --frames 8 --input-script '" +
                            script.string() + "' --ui-dump '" + dumpFile.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(linesWith(run.output, "Canvas/Panel/Locked", "not interactable"), 1) << run.output;
    EXPECT_EQ(linesWith(run.output, "NoSuchButton", "warning"), 1) << run.output;
    EXPECT_EQ(linesWith(run.output, "click", "warning"), 2) << run.output;

    const json dump = readDump(dumpFile);
    ASSERT_TRUE(dump.is_object()) << "no readable dump at " << dumpFile;
    EXPECT_EQ(dump["frame"], 8);
    EXPECT_EQ(dump["screen"], json::array({1280, 720}));
    const json locked = element(dump, "Canvas/Panel/Locked");
    ASSERT_TRUE(locked.is_object()) << dump.dump();
    EXPECT_EQ(locked["kind"], "button");
    EXPECT_EQ(locked["interactable"], true);
    const json title = element(dump, "Canvas/Panel/Title");
    ASSERT_TRUE(title.is_object());
    EXPECT_EQ(title["kind"], "text");
    EXPECT_EQ(title["text"], "Fletchmoor: interface check");
}

// Without the click Locked stays locked; at 640x360 in a window the scaled canvas halves
// every rectangle of the 1280x720 layout.
TEST(DriveE2E, SizeSetsTheScreenTheDumpedRectanglesFollow) {
    const auto dir = outputDir("drive_size");
    const auto full = dir / "full.json", half = dir / "half.json";
    RunResult a =
        runGame("--headless --scene UiCheck --frames 2 --ui-dump '" + full.string() + "'");
    RunResult b =
        runGame("--scene UiCheck --frames 4 --size 640x360 --ui-dump '" + half.string() + "@2'");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const json big = readDump(full), small = readDump(half);
    ASSERT_TRUE(big.is_object() && small.is_object()) << a.output << b.output;
    EXPECT_EQ(small["frame"], 2);
    EXPECT_EQ(small["screen"], json::array({640, 360}));
    EXPECT_EQ(element(big, "Canvas/Panel/Locked")["interactable"], false);
    for (const char* path : {"Canvas/Panel/Play", "Canvas/Panel/Locked", "Canvas/Panel/Title"}) {
        const json r = element(big, path)["rect"], h = element(small, path)["rect"];
        ASSERT_TRUE(r.is_array() && h.is_array()) << path;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(h[i].get<double>(), r[i].get<double>() / 2, 0.02)
                << path << " [" << i << "]";
    }
}

TEST(DriveE2E, SizeRejectsWhatIsNotTwoPositiveSides) {
    for (const char* bad : {"640", "0x360", "640x-1", "16385x100", "640x360x2", "axb"}) {
        RunResult run = runGame(std::string("--headless --frames 1 --size ") + bad);
        EXPECT_NE(run.exitCode, 0) << bad;
        EXPECT_TRUE(run.saw("--size: expected WIDTHxHEIGHT")) << bad << ": " << run.output;
    }
}

TEST(DriveE2E, AutoplayWithAFrameLimitGoesOnPastTheResult) {
    RunResult run = runGame("--headless --scene Level_1 --autoplay --seed 1 --frames 900");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto result = run.output.find("{\"level\":1,");
    ASSERT_NE(result, std::string::npos) << run.output;
    const auto stop = run.output.find("stopped after 900 frames");
    EXPECT_NE(stop, std::string::npos) << run.output;
    EXPECT_GT(stop, result);
}

}  // namespace
}  // namespace fm::e2e
