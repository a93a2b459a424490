// The data check of an adventure scene: broken scene events and mechanisms missing a part.
#include "adventure/mechanisms/MechanismsChecks.h"
#include "engine/startup/data_check.h"
#include "mechanisms_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// Counts the problems that contain the fragment anywhere. The checks below use it to show that a
// sound event or object is not reported at all.
int countContaining(const std::vector<std::string>& problems, const std::string& fragment) {
    return static_cast<int>(
        std::count_if(problems.begin(), problems.end(),
                      [&](const std::string& p) { return p.find(fragment) != std::string::npos; }));
}

TEST(MechanismsChecks, ReportBrokenEventsAndMechanismsMissingAPart) {
    eng::TypeRegistry types;
    registerMechanismsTestTypes(types);
    eng::DataCheck check(MECHANISMS_CHECK_DATA_DIR, types);
    check.addObjectCheck(checkMechanismsObjects);
    const std::vector<std::string> problems = check.run();
    for (const std::string& p : problems)
        SCOPED_TRACE(p);
    // Each pair holds where a problem lies and what is wrong there. Both parts have to appear in
    // the same message, so the right complaint against the wrong object does not count.
    const std::pair<const char*, const char*> expected[] = {
        {"_event[1]", "TrapController has no scene-callable method \"OpenWide\""},
        {"_event[2]", "@/Nowhere"},
        {"StuckLever", "LeverController has no _actionnerParent"},
        {"EmptyTrap", "TrapController has no _spikes"},
        {"Doors", "ConditionnalEvent has no conditions"},
        {"Intro", "ExecuteOnce has no _executionId"},
        {"Timer", "TimeObjectActivator has no target"},
    };
    for (const auto& [where, what] : expected) {
        SCOPED_TRACE(what);
        // Exactly one match is required, so a problem reported twice fails just as a missing one
        // does.
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) {
                                    return p.find(where) != std::string::npos &&
                                           p.find(what) != std::string::npos;
                                }),
                  1);
    }
    // The first event and the Gate object are valid entries in the same data, and the check must
    // stay silent about them.
    EXPECT_EQ(countContaining(problems, "_event[0]"), 0);
    EXPECT_EQ(countContaining(problems, "Gate:"), 0);
    // With each row matched once, an equal total means that nothing beyond the listed problems was
    // reported. A new broken object in the test data therefore needs a new row.
    EXPECT_EQ(problems.size(), std::size(expected));
}

}  // namespace
}  // namespace fm::test
