// Input-script events, interface-dumping runs and dump look-ups for the end-to-end tests.
#include "ui_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fm::e2e {

using nlohmann::json;

// The path goes into the JSON unescaped, so it must hold no quote or backslash. click(3, "A/B")
// gives {"frame": 3, "click": "A/B"}.
std::string click(int frame, const std::string& path) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "click": ")" + path + R"("})";
}

// std::to_string writes six decimals, so 1.5 seconds becomes 1.500000.
std::string timedClick(double seconds, const std::string& path) {
    return R"({"time": )" + std::to_string(seconds) + R"(, "click": ")" + path + R"("})";
}

// Returns two events joined by a comma and without brackets, ready to stand among others in the
// events array. backKey(10) presses at frame 10 and releases at 11.
std::string backKey(int frame) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "key": "Escape", "action": "down"}, )" +
           R"({"frame": )" + std::to_string(frame + 1) + R"(, "key": "Escape", "action": "up"})";
}

json readDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The false turns parse exceptions off. The discarded value is not an object, so the look-ups
    // below treat a failed dump as one that shows nothing.
    return json::parse(in, nullptr, false);
}

json element(const json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("elements")) return nullptr;
    for (const json& e : dump["elements"])
        if (e.value("path", "") == path) return e;
    return nullptr;
}

std::string textAt(const json& dump, const std::string& path) {
    const json e = element(dump, path);
    // An element shown without text gives an empty string, which keeps it distinct from one that
    // is not shown.
    return e.is_object() ? e.value("text", "") : "<not shown>";
}

std::vector<float> rectOf(const json& dump, const std::string& path) {
    const json e = element(dump, path);
    return e.is_object() ? e["rect"].get<std::vector<float>>() : std::vector<float>{};
}

// Samples every 24th pixel each way, 54 x 30 = 1620 points at 1280x720, and packs each colour into
// 15 bits so that close shades merge.
std::size_t coarseColours(const Png& png) {
    std::set<int> seen;
    for (int y = 0; y < png.height; y += 24)
        for (int x = 0; x < png.width; x += 24) {
            const Png::Rgb p = png.at(x, y);
            seen.insert(int(p.r * 31) << 10 | int(p.g * 31) << 5 | int(p.b * 31));
        }
    return seen.size();
}

ScriptedRun runScripted(const std::string& test, const std::string& args, const std::string& events,
                        Clicks clicks) {
    const auto dir = outputDir(test);
    const auto script = dir / "script.json";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program starts.
    std::ofstream(script) << R"({"events": )" << events << "}";
    const auto dumpFile = dir / "ui.json";
    ScriptedRun run;
    run.result = runGame("--headless " + args + " --input-script '" + script.string() +
                         "' --ui-dump '" + dumpFile.string() + "'");
    // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value. The caller therefore still gets a result and a dump after a failed run.
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    if (clicks == Clicks::MustHit) {
        EXPECT_FALSE(run.result.saw("; skipped")) << "a scripted click missed its button:\n"
                                                  << run.result.output;
    }
    run.dump = readDump(dumpFile);
    return run;
}

json dumpAfter(const std::string& test, int frames, const std::string& events,
               const std::string& extraArgs, Clicks clicks) {
    return runScripted(test,
                       "--scene MainScene --frames " + std::to_string(frames) + " " + extraArgs,
                       events, clicks)
        .dump;
}

}  // namespace fm::e2e
