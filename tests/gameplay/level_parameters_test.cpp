// Level parameters: the target count and the quiver's bonus arrows.
#include "core/ItemsId.h"
#include "economy/GameInventoryManager.h"
#include "gameplay/LevelParameters.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(LevelParameters, CountsEveryTargetUnderTheTargetParentInactiveOnesIncluded) {
    GameplayWorld g;
    // The five are A, B, Off, C and D: depth and the active state make no difference. Elsewhere
    // lies outside the tagged parent and must not be counted.
    g.loadLevel(R"({"name": "Targets", "tag": "TargetParent", "children": [
        {"name": "A", "components": {"SimpleTarget": {}}},
        {"name": "B", "components": {"SimpleTarget": {}}},
        {"name": "Off", "active": false, "components": {"SimpleTarget": {}}},
        {"name": "Group", "children": [{"name": "C", "components": {"SimpleTarget": {}}},
                                       {"name": "D", "components": {"SimpleTarget": {}}}]}]},
      {"name": "Elsewhere", "components": {"SimpleTarget": {}}}, )" +
                levelParameters(6));
    LevelParameters* p = LevelParameters::instance(g.world());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NumberOfTarget(), 5);
}

TEST(LevelParameters, NoInstanceOutsideALevelAndNoneOnceItsSceneIsGone) {
    GameplayWorld g;
    g.loadLevel(levelParameters(6));
    EXPECT_NE(LevelParameters::instance(g.world()), nullptr);
    // Loading replaces the level scene, so the instance must disappear with it and not linger as a
    // dangling pointer.
    g.loadLevel(R"({"name": "Menu"})");
    EXPECT_EQ(LevelParameters::instance(g.world()), nullptr);
}

TEST(LevelParameters, TheBonusArrowsComeFromTheEquippedQuiverOnly) {
    // One state of the quiver in the inventory and the bonus expected from it.
    struct Case {
        const char* name;
        int quantity;
        bool equipped;
        int level;
        int bonus;
    };
    // An equipped quiver gives its level plus one: 2 arrows at level 1 and 1 at level 0. Owning it
    // without equipping it gives none, whatever its level.
    const Case cases[] = {
        {"equipped at level 1", 1, true, 1, 2},
        {"equipped at level 0", 1, true, 0, 1},
        {"owned, not equipped", 1, false, 1, 0},
        {"not owned", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        GameplayWorld g;
        g.loadManagers();
        // The item is changed in the managers scene, which survives the level load that follows.
        SimpleItem* quiver = g.inventory().getItemFromID(ItemsId::Quiver);
        quiver->Quantity = c.quantity;
        quiver->isEquiped = c.equipped;
        quiver->level = c.level;
        g.loadLevel(levelParameters(6));
        EXPECT_EQ(LevelParameters::instance(g.world())->GetBonusArrowCount(), c.bonus) << c.name;
    }
}

TEST(LevelParameters, WithoutAQuiverInTheCatalogueThereIsNoBonus) {
    // The managers are left out here, so there is no inventory to ask, and the count must come
    // back as 0 instead of failing.
    GameplayWorld g;
    g.loadLevel(levelParameters(6));
    EXPECT_EQ(LevelParameters::instance(g.world())->GetBonusArrowCount(), 0);
}

}  // namespace
}  // namespace fm::test
