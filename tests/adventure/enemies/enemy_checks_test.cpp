// The data check on enemies: a scene with enemies and no walkable ground is reported.
#include "adventure/enemies/EnemyChecks.h"
#include "enemy_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Loads the objects as a scene of their own and runs the check on every root, gathering the
// reports in one list. Returning true from the callback keeps the walk going to the next root.
std::vector<std::string> problemsOf(const std::string& objects) {
    eng::test::TestWorld tw(registerEnemyTestTypes);
    tw.loadScene("Check_Test", "{\"objects\": [" + objects + "]}");
    tw.step();
    std::vector<std::string> problems;
    tw.world().forEachRoot([&](eng::GameObject& root) {
        checkEnemyObjects(root, "scenes/Check_Test.scene.json", problems);
        return true;
    });
    return problems;
}

// The enemy is nested under Pack, so the check has to look below the root. The ground is a
// separate root, yet it clears the enemy's report, so the check also has to look beyond the root
// it is given. A NavObstacle does not count as ground, and without enemies or a spawner none is
// needed.
TEST(EnemyChecks, EnemiesOrASpawnerNeedANavWalkableBoxInTheirScene) {
    const std::string enemy =
        R"({"name": "Pack", "children": [{"name": "E", "components": {"EnemyIA": {}}}]})";
    const std::string spawner = R"({"name": "S", "components": {"Spawn": {}}})";
    const std::string ground = R"({"name": "G", "components": {"NavWalkable": {}}})";
    const std::string props = R"({"name": "Crate", "components": {"NavObstacle": {}}})";
    struct Row {
        std::string objects;
        std::size_t problems;
    };
    const Row rows[] = {{enemy, 1},
                        {spawner, 1},
                        {enemy + ", " + props, 1},
                        {enemy + ", " + ground, 0},
                        {spawner + ", " + ground, 0},
                        {props, 0}};
    for (const Row& r : rows) {
        const auto problems = problemsOf(r.objects);
        EXPECT_EQ(problems.size(), r.problems) << r.objects;
        for (const std::string& p : problems)
            EXPECT_NE(p.find("NavWalkable"), std::string::npos) << p;
    }
}

}  // namespace
}  // namespace fm::test
