/*
 * Formats a level's outcome as JSON and provides the world subsystem that prints it.
 */
#include "gameplay/LevelReport.h"

#include "engine/scene/world.h"

#include <fmt/format.h>

#include <cstdio>

namespace fm {

std::string toJson(const LevelReport& r) {
    // Doubled braces are fmt's escape for literal ones.
    return fmt::format(
        "{{\"level\":{},\"stars\":{},\"points\":{},\"targets\":{},\"arrowsShot\":{},"
        "\"coinsGained\":{},\"xpGained\":{}}}",
        r.levelId, r.stars, r.points, r.targets, r.arrowsShot, r.coinsGained, r.xpGained);
}

std::string toJson(const LevelReport& r, int played) {
    std::string json = toJson(r);
    // Relies on the closing brace being the last character: the new member goes just before it, so
    // a tail of 5} becomes 5,"played":3}.
    json.insert(json.size() - 1, fmt::format(",\"played\":{}", played));
    return json;
}

namespace {
class PrintedLevelReport final : public LevelReportSink {
public:
    PrintedLevelReport(eng::World& world, bool quit) : world_(world), quit_(quit) {}
    void report(const LevelReport& r) override {
        std::fputs((toJson(r) + "\n").c_str(), stdout);
        // Flushed so the line is out before the world is told to quit.
        std::fflush(stdout);
        if (quit_) world_.quit();
    }

private:
    eng::World& world_;
    bool quit_;
};
}  // namespace

void addPrintedLevelReport(eng::World& world, bool quitAfterReport) {
    // The first sink stays, so a later call's quit flag has no effect.
    if (world.subsystem<LevelReportSink>()) return;
    world.addSubsystem(std::make_unique<PrintedLevelReport>(world, quitAfterReport));
}

}  // namespace fm
