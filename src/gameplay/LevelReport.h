// LevelReport: the outcome of a level at the moment its result panel opens, for whoever the
// program installs to hear it (the command line prints it as one JSON line).
#pragma once

#include "engine/scene/subsystem.h"

#include <string>

namespace eng {
class World;
}

namespace fm {

struct LevelReport {
    int levelId = 0;
    int stars = 0;
    int points = 0;
    int targets = 0;
    int arrowsShot = 0;
    int coinsGained = 0;
    int xpGained = 0;
};

/// One compact JSON object, members in the order of LevelReport.
std::string toJson(const LevelReport& report);
/// The same with the number of levels the run has ended so far, this one included, last.
std::string toJson(const LevelReport& report, int played);

/// A World subsystem told of each level result; none installed means nobody listens.
class LevelReportSink : public eng::Subsystem {
public:
    virtual void report(const LevelReport& report) = 0;
};

/// Writes each report as one line on standard output; with `quitAfterReport` the program then
/// ends (the --autoplay run).
void addPrintedLevelReport(eng::World& world, bool quitAfterReport);

}  // namespace fm
