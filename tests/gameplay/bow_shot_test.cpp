// The bow's arrow allowance, the bracer, the aim limits and the camera pitch.
#include "core/ItemsId.h"
#include "economy/GameInventoryManager.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/BowManager.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace fm::test {
namespace {

using State = BowManager::WeaponStatesList;

// Filled by position in the tests, so the order of the fields matters: {true, true, 1, false} is a
// quiver owned and equipped at level 1 with no bracer, and {} is no equipment at all.
struct Equipment {
    bool quiverOwned = false;
    bool quiverEquipped = false;
    int quiverLevel = 0;
    bool bracerOwned = false;
};

struct Level {
    std::unique_ptr<GameplayWorld> g = std::make_unique<GameplayWorld>();
    BowManager* bow = nullptr;

    // The inventory is set before the level is loaded and the bow activated, so the bow finds the
    // quiver and bracer the test asked for. extra is appended as it stands and must begin with its
    // own comma.
    Level(int maxArrow, Equipment e, const std::string& bowFields = "",
          const std::string& extra = "") {
        g->loadManagers();
        SimpleItem* quiver = g->inventory().getItemFromID(ItemsId::Quiver);
        quiver->Quantity = e.quiverOwned ? 1 : 0;
        quiver->isEquiped = e.quiverEquipped;
        quiver->level = e.quiverLevel;
        g->inventory().getItemFromID(ItemsId::Bracer)->Quantity = e.bracerOwned ? 1 : 0;
        addTestArrow(*g);
        g->loadLevel(playerWithBow(bowFields) + ", " + levelParameters(maxArrow) + extra);
        bow = g->world().find("Player/Bow")->getComponent<BowManager>();
        bow->ActivateWeapon();
    }
    /// Raises, then draws and releases `n` times, each a full cycle back to Raised.
    void shoot(int n) {
        // Raising is done only from Waiting, so repeated calls carry on from a raised bow.
        // shoot(0) just raises it, which also nocks an arrow.
        if (bow->weaponState == State::Waiting) {
            bow->LeftFireDown();
            g->stepUntil([&] { return bow->weaponState == State::Raised; }, 60);
        }
        for (int i = 0; i < n; ++i) {
            bow->RightFireDown();
            // A short draw is enough to throw the arrow; ShippedBow waits for Prepared instead, as
            // it needs a full shot.
            g->step(3);
            bow->RightFireUp();
            g->stepUntil([&] { return bow->weaponState == State::Raised; }, 100);
        }
    }
};

TEST(BowAllowance, TheLevelAllowanceGrowsWithTheEquippedQuiverOnly) {
    struct Case {
        const char* name;
        int maxArrow;
        Equipment equipment;
        int expected;
    };
    // At level 1 the quiver adds two arrows, 6 + 2 = 8, but only while equipped. An allowance of
    // -1 means unlimited and must stay exactly -1: adding the bonus to it would turn it into a
    // small real limit.
    const Case cases[] = {
        {"no quiver", 6, {}, 6},
        {"quiver at level 1 equipped", 6, {true, true, 1, false}, 8},
        {"quiver owned, not equipped", 6, {true, false, 1, false}, 6},
        {"unlimited, whatever the quiver", -1, {true, true, 2, false}, -1},
    };
    for (const Case& c : cases) {
        Level level(c.maxArrow, c.equipment);
        EXPECT_EQ(level.bow->maxWeaponShotCount, c.expected) << c.name;
    }
}

TEST(BowAllowance, TheLastArrowCarriesTheEndOfTheLevelAndNoFurtherArrowIsNocked) {
    Level level(6, {true, true, 1, false}, "",
                R"(, {"name": "Session", "components": {"ArcherLevelController": {}}})");
    auto* session = level.g->find("Session")->getComponent<ArcherLevelController>();
    ASSERT_EQ(level.bow->levelController.get(), session);
    int lastArrowHits = 0;
    session->m_noMoreArrows.addListener(*session, [&] { ++lastArrowHits; });
    session->StartSession();
    // With the quiver the allowance is 8, so after seven shots the last arrow is the one nocked.
    level.shoot(7);
    EXPECT_EQ(level.bow->weaponShotCount, 7);
    eng::GameObject* eighth = level.bow->getArrow();
    ASSERT_NE(eighth, nullptr);
    // Kept from before the shot, because the bow no longer hands out this arrow once it is thrown.
    // The action is attached only on release, so it is still empty here.
    auto* manager = eighth->getComponent<ArrowManager>();
    EXPECT_FALSE(manager->actionOnCollision) << "only the last arrow ends the level";
    level.shoot(1);
    ASSERT_TRUE(manager->actionOnCollision);
    EXPECT_EQ(level.bow->getArrow(), nullptr) << "the allowance is used up";
    EXPECT_TRUE(session->isInvoking("SessionFinished")) << "the failed nock ends the level later";
    // Called directly in place of a real collision, so the test needs no wall for the arrow to
    // hit.
    manager->actionOnCollision();
    EXPECT_EQ(lastArrowHits, 1) << "the last arrow's collision tells the session";

    // A release with nothing nocked throws nothing and counts nothing.
    level.shoot(1);
    EXPECT_EQ(level.bow->weaponShotCount, 8);
    EXPECT_EQ(level.bow->weaponState, State::Raised);
}

TEST(BowAllowance, TheLastArrowSaysNoMoreArrowsOnlyWhileTheLevelIsStillBeingPlayed) {
    struct Row {
        const char* name;
        bool wonFirst;  // its target ended the level before the arrow's collision
        int noMoreArrows;
    };
    const Row rows[] = {{"missed with the last arrow", false, 1},
                        {"won with the last arrow", true, 0}};
    for (const Row& r : rows) {
        // With an allowance of one and no quiver, the first arrow is already the last.
        Level level(1, {}, "",
                    R"(, {"name": "Session", "components": {"ArcherLevelController": {}}})");
        auto* session = level.g->find("Session")->getComponent<ArcherLevelController>();
        int told = 0;
        session->m_noMoreArrows.addListener(*session, [&] { ++told; });
        session->StartSession();
        level.shoot(0);  // raised, the only arrow nocked
        eng::GameObject* last = level.bow->getArrow();
        ASSERT_NE(last, nullptr) << r.name;
        auto* manager = last->getComponent<ArrowManager>();
        level.shoot(1);
        ASSERT_TRUE(manager->actionOnCollision) << r.name;
        // Ends the session between the shot and the collision, as a hit on the last target would.
        // The action still runs afterwards, but the session must not announce that the arrows are
        // gone.
        if (r.wonFirst) session->SessionFinished();
        manager->actionOnCollision();
        EXPECT_EQ(told, r.noMoreArrows) << r.name;
    }
}

TEST(BowAllowance, AnUnlimitedLevelAlwaysNocksAnotherArrow) {
    Level level(-1, {});
    level.shoot(12);
    EXPECT_EQ(level.bow->weaponShotCount, 12);
    EXPECT_NE(level.bow->getArrow(), nullptr);
}

TEST(BowSway, TheBracerHalvesBothSwayAmplitudes) {
    Level without(6, {});
    Level with(6, {false, false, 0, true});
    // The two bows are compared with each other and not with fixed numbers, so the default sway
    // can be tuned freely. Owning the bracer is enough; it has no equipped flag here.
    EXPECT_FLOAT_EQ(with.bow->stability, without.bow->stability / 2);
    EXPECT_FLOAT_EQ(with.bow->stabilityAiming, without.bow->stabilityAiming / 2);
}

TEST(BowAim, StartAimedRaisesTheBowByItselfAfterAMoment) {
    Level level(6, {}, R"("startAimed": true)");
    // 35 steps are 0.7 s and the bow still waits; ten more make 0.9 s and it is rising, so the
    // delay lies between the two.
    level.g->step(35);
    EXPECT_EQ(level.bow->weaponState, State::Waiting);
    level.g->step(10);
    EXPECT_EQ(level.bow->weaponState, State::Raising);
}

const char* kAimAndCamera = R"(, {"name": "Aim", "components": {"ArcherAimingController": {}}},
    {"name": "CameraNotVR", "children": [{"name": "Camera"}]})";

TEST(BowAim, TheAimStaysWithinItsLimitsWhateverTheDrag) {
    for (float drag : {-400.0f, 400.0f}) {
        Level level(-1, {}, "", kAimAndCamera);
        auto* aim = level.g->world().find("Aim")->getComponent<ArcherAimingController>();
        ASSERT_NE(aim, nullptr);
        ASSERT_EQ(level.bow->virtualJoystick.get(), aim);
        // The bow has to be raised before the aim is pushed.
        level.shoot(0);
        aim->controllingJoystick = true;
        aim->joystickValues = {0, drag};
        for (int i = 0; i < 200; ++i) {
            // Added again on every step, so the sideways aim is thrown far past its limit each
            // time and not just once.
            level.bow->rightJoystickHRotation += drag;  // a wild sideways push as well
            level.g->step();
            // The sway step comes after the limit: at most stability / 20 beyond it.
            constexpr float kSway = 0.3f / 20 + 1e-4f;
            EXPECT_GE(level.bow->rightJoystickVRotation, -40.0f - kSway);
            EXPECT_LE(level.bow->rightJoystickVRotation, 35.0f + kSway);
            EXPECT_GE(level.bow->rightJoystickHRotation, -30.0f - kSway);
            EXPECT_LE(level.bow->rightJoystickHRotation, 50.0f + kSway);
        }
        // The signs are opposed: a drag of 400 ends at -40 and one of -400 at 35.
        const float expectedV = drag > 0 ? -40.0f : 35.0f;  // an upward drag raises the aim
        EXPECT_NEAR(level.bow->rightJoystickVRotation, expectedV, 0.1f);
        const float pitch = level.g->world().find("CameraNotVR")->transform().eulerAngles().x;
        // The camera pitches 1.2 times as far as the bow, to -48 or 42 degrees. deltaAngle()
        // brings the angle into the signed range first, so that a pitch read as 312 compares as
        // -48.
        EXPECT_NEAR(eng::math::deltaAngle(0, pitch), 1.2f * expectedV, 0.2f);
    }
}

TEST(BowAim, InTheHeadsetViewTheBowNeverTurnsTheCameraRig) {
    Level level(-1, {}, R"("VRMode": true)", kAimAndCamera);
    auto* aim = level.g->world().find("Aim")->getComponent<ArcherAimingController>();
    ASSERT_NE(aim, nullptr);
    level.shoot(2);
    aim->controllingJoystick = true;
    aim->joystickValues = {0, 30};
    level.g->step(50);
    // Shows that the aim did move; otherwise an unturned rig would prove nothing.
    EXPECT_NE(level.bow->rightJoystickVRotation, 0.0f);
    const eng::Quat rig = level.g->world().find("CameraNotVR")->transform().rotation();
    // For a unit quaternion, w = 1 means no rotation about any axis.
    EXPECT_FLOAT_EQ(rig.w, 1.0f);
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

// The shipped bow on a player: the string comes back while drawing, and the arrow it throws
// sticks in the wooden wall in front.
TEST(ShippedBow, DrawsItsStringAndSticksAFullShotInTheWall) {
    GameplayWorld g;
    g.loadManagers();
    g.loadLevel(R"({"name": "Player", "tag": "Player", "children": [
        {"template": "BowSimple", "name": "Bow", "transform": {"position": [0, 1.5, 0]},
         "overrides": {"": {"BowManager": {"amoTemplate": "ArrowSimple", "startAimed": false}}}}]},
      {"name": "Wall", "tag": "Wood", "transform": {"position": [0, 1.5, 12]},
       "components": {"BoxCollider": {"size": [6, 6, 0.4]}}}, )" +
                levelParameters(-1));
    auto* bow = g.find("Player/Bow")->getComponent<BowManager>();
    ASSERT_NE(bow, nullptr);
    eng::Transform* string = bow->transform().find("Root/Bowstring");
    // Measured before the bow is activated, as the mark both string checks below compare with.
    const float rest = string->localPosition().z;
    bow->ActivateWeapon();
    bow->LeftFireDown();
    g.stepUntil([&] { return bow->weaponState == State::Raised; }, 60);
    bow->RightFireDown();
    g.stepUntil([&] { return bow->weaponState == State::Prepared; }, 100);
    g.step(5);
    EXPECT_LT(string->localPosition().z, rest - 0.3f) << "the string is drawn back";
    // Taken before the release, when the bow still holds the arrow. The Ref makes it possible to
    // check below that the arrow still exists.
    eng::Ref<eng::GameObject> arrow(bow->getArrow());
    bow->RightFireUp();
    // The wall's face is at 12 - 0.2 = 11.8 m, so to arrive within these 0.6 s the arrow must
    // average nearly 20 m/s, which is why the bow is fully drawn first.
    g.step(30);
    EXPECT_GT(string->localPosition().z, rest - 0.05f) << "and springs back";
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->getComponent<ArrowManager>()->hitOnce);
    EXPECT_EQ(arrow->transform().parent(), &g.find("Wall")->transform());
}

}  // namespace
}  // namespace fm::test
