// The data check of in-level chests.
#include "adventure/chests/ChestChecks.h"
#include "chests_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// Each child of Bad breaks one rule and Good breaks none. NoGold leaves out highChest,
// Overweight's brown and blue weights add up to 70 + 40 = 110, Lidless has a collider but no
// ChestManager, and Ghost has a ChestManager but no collider.
TEST(ChestChecks, ReportsGeneratorsAndChestsThatCouldNeverPlaceOrPay) {
    ChestsWorld w;
    w.cw.tw.addTemplate("TestChest", R"({"name": "TestChest"})");
    w.loadLevel(R"({"name": "Bad", "children": [
        {"name": "NoGold", "components": {"ChestEventGenerator": {
           "lowChest": "TestChest", "normalChest": "TestChest"}}},
        {"name": "Overweight", "components": {"ChestEventGenerator": {
           "lowChest": "TestChest", "normalChest": "TestChest", "highChest": "TestChest",
           "brownProba": 70, "blueProba": 40}}},
        {"name": "Lidless", "components": {"BoxCollider": {}, "LevelChest": {}}},
        {"name": "Ghost", "components": {"ChestManager": {}, "LevelChest": {}}}]},
      {"name": "Good", "children": [
        {"name": "Generator", "components": {"ChestEventGenerator": {
           "lowChest": "TestChest", "normalChest": "TestChest", "highChest": "TestChest"}}},
        {"template": "ChestGold"}]})");
    // Both calls append to the same list, so the total at the end also covers Good: one report
    // about it would make five.
    std::vector<std::string> problems;
    checkChestObjects(w.object("Bad"), "Test.scene.json", problems);
    checkChestObjects(w.object("Good"), "Test.scene.json", problems);
    // Each text is only a part of the full message, so it is searched for within every problem and
    // must turn up in exactly one of them.
    for (const char* expected :
         {"Test.scene.json: Bad/NoGold: ChestEventGenerator has no highChest",
          "Bad/Overweight: ChestEventGenerator weights brownProba 70",
          "Bad/Lidless: LevelChest without a ChestManager",
          "Bad/Ghost: LevelChest without a collider"})
        EXPECT_EQ(std::count_if(
                      problems.begin(), problems.end(),
                      [&](const std::string& p) { return p.find(expected) != std::string::npos; }),
                  1)
            << expected;
    EXPECT_EQ(problems.size(), 4u);
}

}  // namespace
}  // namespace fm::test
