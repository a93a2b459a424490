// The data check of gameplay content, over small fixture files.
#include "engine/startup/data_check.h"
#include "gameplay/GameplayChecks.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// Matches on a fragment, so a test depends neither on the order of the problems nor on the text
// around the part it looks for.
int countContaining(const std::vector<std::string>& problems, const std::string& fragment) {
    return static_cast<int>(
        std::count_if(problems.begin(), problems.end(),
                      [&](const std::string& p) { return p.find(fragment) != std::string::npos; }));
}

TEST(GameplayChecks, ReportsZonesWithoutTargetsArrowsWithoutSphereAndBowsWithoutString) {
    eng::TypeRegistry types;
    registerGameplayTestTypes(types);
    const std::filesystem::path dir = FM_TEST_FIXTURES_DIR "/gameplay/check_data";
    eng::DataCheck check(dir, types);
    // The gameplay check has to be registered before run, which applies it to the objects in the
    // fixture folder.
    check.addObjectCheck(checkGameplayObjects);
    const std::vector<std::string> problems = check.run();
    for (const std::string& p : problems)
        SCOPED_TRACE(p);
    // Each broken object must be reported exactly once, with its file and its path inside that
    // file.
    EXPECT_EQ(countContaining(problems,
                              "BrokenArrow.json: BrokenArrow: arrow without a child \"Sphere\""),
              1);
    EXPECT_EQ(
        countContaining(problems, "Range.scene.json: Targets/Loose: ArrowHit has no simpleTarget"),
        1);
    EXPECT_EQ(
        countContaining(problems, "Range.scene.json: Stringless: bow without its string bone"), 1);
    // The correct arrow and the bound zone sit beside the broken ones to show that the check does
    // not complain about valid content. The total of 3 then rules out any further problem.
    EXPECT_EQ(countContaining(problems, "GoodArrow"), 0);
    EXPECT_EQ(countContaining(problems, "Targets/Bound"), 0);
    EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
}  // namespace fm::test
