// An arrow opening a placed chest: the lid, the label, the coins for the session, the arrow
// given back, and what later hits do.
#include "adventure/chests/LevelChest.h"
#include "chests_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/HitScoreDisplay.h"
#include "menus/ChestManager.h"
#include "session_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kBrownPrize = 10;

// Shots are made from templates and thrown directly, without going through the weapon. A change in
// weaponShotCount during a test therefore comes from the chest being hit, not from firing.
class OpeningByArrow : public ::testing::Test {
protected:
    void SetUp() override {
        // One template for each tag, otherwise identical, so the tag alone decides how the chest
        // reacts. Gravity is off to keep the flight level.
        for (const char* tag : {"Arrow", "ArrowFire", "Untagged"})
            w.cw.tw.addTemplate(std::string("Shot") + tag,
                                std::string(R"({"name": "Shot", "tag": ")") + tag + R"(",
                  "components": {"BoxCollider": {"size": [0.05, 0.05, 0.6]},
                                 "Rigidbody": {"mass": 0.05, "useGravity": false,
                                               "collisionDetection": "Continuous"}}})");
        w.loadManagers();
    }
    /// The level with the real brown chest 5 m ahead, and the session when `withSession`.
    void loadLevel(bool withSession) {
        // The session is optional, but the weapon, the counter and the chest are there in both
        // cases. The override links the chest's _onHit event to the counter, which is how hits()
        // learns of a hit.
        w.loadLevel(levelParams(1, 0, 6) + "," + targets(1) + "," + playerWithTestWeapon() + "," +
                    (withSession ? sessionObject() + "," : std::string()) +
                    R"({"name": "Counter", "components": {"HitCounter": {}}},
                       {"template": "ChestBrown", "name": "Chest", "transform": {"position": [0, 0, 5]},
                        "overrides": {"": {"LevelChest": {"_onHit": [
                          {"target": "@/Counter:HitCounter", "component": "HitCounter", "method": "Count"}]}}}})");
        // Starts above zero so that a returned arrow shows as a drop from 3 to 2.
        weapon().weaponShotCount = 3;
    }
    /// Fires a shot with this tag straight at the chest and lets it land.
    void shoot(const std::string& tag) {
        const eng::GameObject* shot = w.world().templates().get("Shot" + tag);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(shot, nullptr);
        // Starts at z = 3, 2 m short of the chest's position at z = 5. At 30 m/s that takes about
        // 0.07 s, which has to fit in the ten frames stepped below.
        eng::GameObject& copy =
            w.world().instantiate(*shot, eng::Vec3(0, 0.25f, 3), eng::math::identity());
        copy.getComponent<eng::Rigidbody>()->setVelocity({0, 0, 30});
        w.step(10);
    }
    TestWeapon& weapon() { return *w.world().findObjectOfType<TestWeapon>(true); }
    ChestManager& chest() { return w.component<ChestManager>("Chest"); }
    int hits() { return w.component<HitCounter>("Counter").count; }
    /// The text of the prize label shown above the chest, or empty.
    std::string label() {
        auto* display = w.object("Chest").getComponentInChildren<HitScoreDisplay>();
        return display && display->text ? display->text->text : std::string();
    }
    // The angle still to swing, in degrees: it shrinks towards 0 as the lid nears openedRot.
    float lidDegreesFromOpen() {
        return eng::math::angle(w.object("Chest/Lid").transform().localRotation(),
                                eng::math::euler(chest().openedRot));
    }
    ChestsWorld w;
};

TEST_F(OpeningByArrow, OpensPaysTheSessionGivesTheArrowBackAndShowsThePrize) {
    loadLevel(true);
    auto& session = w.component<ArcherLevelController>("Session");
    shoot("Arrow");
    EXPECT_TRUE(chest().isOpened);
    EXPECT_EQ(session.m_coinsGained, kBrownPrize);
    EXPECT_EQ(weapon().weaponShotCount, 2) << "the arrow is given back";
    EXPECT_EQ(hits(), 1);
    EXPECT_GT(lidDegreesFromOpen(), 30) << "the lid is still swinging";
    w.step(60);
    EXPECT_LT(lidDegreesFromOpen(), 1) << "open after 1 / openingSpeed seconds";
    EXPECT_EQ(label(), std::to_string(kBrownPrize) + " coins");

    // Read after the chest has opened, so the comparison shows that the prize reaches the player's
    // coins when the result panel is shown. Until then it waits in m_coinsGained.
    const int coinsBefore = w.cw.game().coins;
    session.ShowResultPanel();
    EXPECT_EQ(w.cw.game().coins, coinsBefore + kBrownPrize) << "the session pays the prize";
}

// The second hit raises the counter to 2, while the coins stay at 10 and the shot count stays at 2
// instead of falling to 1.
TEST_F(OpeningByArrow, LaterArrowsOnAnOpenChestOnlyCountAsHits) {
    loadLevel(true);
    auto& session = w.component<ArcherLevelController>("Session");
    shoot("Arrow");
    shoot("ArrowFire");
    EXPECT_EQ(session.m_coinsGained, kBrownPrize);
    EXPECT_EQ(weapon().weaponShotCount, 2);
    EXPECT_EQ(hits(), 2);
}

// The untagged shot does not even raise the hit event. The fire arrow that follows proves the
// chest can still be opened afterwards.
TEST_F(OpeningByArrow, OnlyArrowsOpenIt) {
    loadLevel(true);
    shoot("Untagged");
    EXPECT_FALSE(chest().isOpened);
    EXPECT_EQ(hits(), 0);
    EXPECT_EQ(weapon().weaponShotCount, 3);
    shoot("ArrowFire");
    EXPECT_TRUE(chest().isOpened);
}

// There is no session to hold the coins here, so only the lid, the label and the arrow count are
// checked.
TEST_F(OpeningByArrow, WithoutASessionItStillOpensShowsThePrizeAndGivesTheArrowBack) {
    loadLevel(false);
    shoot("Arrow");
    w.step(60);
    EXPECT_TRUE(chest().isOpened);
    EXPECT_LT(lidDegreesFromOpen(), 1);
    EXPECT_EQ(label(), std::to_string(kBrownPrize) + " coins");
    EXPECT_EQ(weapon().weaponShotCount, 2);
}

}  // namespace
}  // namespace fm::test
