// Input-script events for the program's --input-script, runs that dump the interface with
// --ui-dump, and what the dump holds, shared by the end-to-end tests.
#pragma once

#include "program_run.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace fm::e2e {

/// A scripted click at `frame` on the element at scene path `path`.
std::string click(int frame, const std::string& path);
/// A scripted click `seconds` into the run on the element at `path`.
std::string timedClick(double seconds, const std::string& path);
/// The back key (Escape) pressed at `frame` and let go the frame after.
std::string backKey(int frame);

/// A --ui-dump file read back; a discarded (null-like) value when missing or broken.
nlohmann::json readDump(const std::filesystem::path& file);
/// The dumped element at `path` (shown elements only), or null.
nlohmann::json element(const nlohmann::json& dump, const std::string& path);
/// The text of the element at `path`, or "<not shown>".
std::string textAt(const nlohmann::json& dump, const std::string& path);
/// The element's screen rectangle {x, y, width, height}, or an empty list when not shown.
std::vector<float> rectOf(const nlohmann::json& dump, const std::string& path);

/// Pixels matching `match` in the box of screen fractions (x0, y0)-(x1, y1), y from the top.
template <class Match>
int countIn(const Png& png, float x0, float y0, float x1, float y1, Match match) {
    int n = 0;
    for (int y = int(y0 * png.height); y < int(y1 * png.height); ++y)
        for (int x = int(x0 * png.width); x < int(x1 * png.width); ++x)
            if (match(png.at(x, png.height - 1 - y))) ++n;
    return n;
}

/// Distinct colours on a coarse grid: a blank or one-colour frame has one or two.
std::size_t coarseColours(const Png& png);

/// Whether every scripted click must find its element shown, or some may miss.
enum class Clicks { MustHit, MayMiss };

struct ScriptedRun {
    RunResult result;
    nlohmann::json dump;
};

/// Runs the program headless with `args` and an input script of `events` (a JSON array),
/// in the test's output folder, and dumps the interface at the last frame. Expects a clean
/// exit and, for Clicks::MustHit, no skipped click.
ScriptedRun runScripted(const std::string& test, const std::string& args, const std::string& events,
                        Clicks clicks);
/// The main menu run for `frames` frames with `events` (a JSON array) and `extraArgs`; the
/// interface at its last frame.
nlohmann::json dumpAfter(const std::string& test, int frames, const std::string& events,
                         const std::string& extraArgs = "", Clicks clicks = Clicks::MustHit);

}  // namespace fm::e2e
