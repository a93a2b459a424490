// Runs the fletchmoor program with the offscreen video driver and reads what it left behind.
#pragma once

#include <chrono>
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

/// The program started in the background as runGame would run it, its output read as it comes.
class RunningGame {
public:
    explicit RunningGame(const std::string& args);
    /// Stops the program if it still runs.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    /// Reads the output until `fragment` appears in what came after the previous fragment
    /// waited for; false when the program ends or the time runs out first.
    bool waitFor(const std::string& fragment, std::chrono::milliseconds timeout);
    /// Asks the program to stop (SIGTERM), reads the rest and waits for it.
    RunResult stop();
    const std::string& output() const { return output_; }

private:
    bool readSome(int timeoutMs);
    int pid_ = -1;
    int fd_ = -1;
    std::string output_;
    std::size_t searchFrom_ = 0;
};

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
