// Runs the fletchmoor program with the offscreen video driver and reads what it left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fm::e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    bool saw(const std::string& fragment) const {
        return output.find(fragment) != std::string::npos;
    }
};

/// Runs the program with `args` (already quoted where needed), SDL_VIDEODRIVER=offscreen and
/// the dummy audio driver.
RunResult runGame(const std::string& args);
/// The shell command runGame runs, as it is (no fresh save folder added), stderr into stdout.
std::string gameCommand(const std::string& args);

/// A fresh folder for one test's files, below the build tree.
std::filesystem::path outputDir(const std::string& test);

/// A PNG read back as RGBA8, row 0 at the top.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool load(const std::filesystem::path& file);
    /// Channel values in [0, 1] of the pixel at (x, y) counted from the bottom-left, as the game
    /// counts screen pixels.
    struct Rgb {
        float r, g, b;
    };
    Rgb at(int x, int y) const;
};

std::string dataDir();
std::string fixturesDir();

}  // namespace fm::e2e
