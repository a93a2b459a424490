// The player's controls: the aiming drag's response and limits, turning that keeps going while
// the finger rests, the shot button's draw, release and zoom, and the bow chosen to equip.
#include "session_world.h"

#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/Moving.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShotButtonController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// The player rig with the aiming zone, turning, the shot button and the camera rig.
std::string rig() {
    // The pieces are joined as the body of a JSON list, so the player's text comes first and the
    // rest follows after a comma. The field of view of 60 and the button size of 100 by 100 are
    // the resting values the tests compare against.
    return playerWithTestWeapon() + R"(,
      {"name": "CameraNotVR", "children": [{"name": "Camera", "components": {"Camera": {"fieldOfView": 60}}}]},
      {"name": "HUD", "components": {"ArcherAimingController": {}},
       "children": [{"name": "Shot", "components": {"RectTransform": {"sizeDelta": [100, 100]},
                     "ShotButtonController": {}}}]})";
}

class Controls : public ::testing::Test {
protected:
    // Managers are loaded before the level, because the player takes its equipment from them when
    // the level starts. The turning component is added by hand, then 0.2 s are run so that the rig
    // has settled before a test acts on it.
    void SetUp() override {
        s.loadManagers();
        s.loadLevel(levelParams(1, 0, 6) + "," + rig());
        // The turning component lives on the player in the game's rig.
        s.world().find("Player")->addComponent<Moving>();
        aim = s.world().findObjectOfType<ArcherAimingController>();
        button = s.world().findObjectOfType<ShotButtonController>();
        s.stepSeconds(0.2f);
    }
    // In degrees and wrapping at a full turn, so two readings should be compared through
    // deltaAngle and not by plain subtraction.
    float yaw() { return s.world().find("Player")->transform().eulerAngles().y; }
    float fov() {
        return s.world().find("CameraNotVR/Camera")->getComponent<eng::Camera>()->fieldOfView;
    }
    SessionWorld s;
    ArcherAimingController* aim = nullptr;
    ShotButtonController* button = nullptr;
};

TEST(AimingDrag, RespondsAsASpeedWithACurveThatIsFlatterWhileAiming) {
    // On a 1280 x 720 screen with the zone the size of the screen, a 64-pixel move in one
    // 0.02 s frame: 64 * 0.15 / 0.02 * (64 / 1280)^1.2 = 13.18, aiming
    // 64 * 0.15 * 0.25 / 0.02 * (64 / 1280)^0.7 = 14.74; 36 pixels down:
    // -36 * 0.15 / 0.02 * (36 / 720)^1.2 = -7.415.
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(R"({"name": "Aim", "components": {"ArcherAimingController": {}}})");
    auto* aim = s.world().findObjectOfType<ArcherAimingController>();
    aim->beginDrag();
    aim->dragBy({64, -36}, 0.02f);
    EXPECT_NEAR(aim->joystickValues.x, 13.18f, 0.02f);
    EXPECT_NEAR(aim->joystickValues.y, -7.415f, 0.02f);
    // Aiming multiplies the speed by 0.25 but lowers the exponent from 1.2 to 0.7, so small moves
    // answer more strongly and large ones more weakly. The two curves cross where the square root
    // of the screen fraction is 0.25, at 1/16 of the width or 80 pixels of 1280. The 64 pixels
    // used here lie just below, hence 14.74 against 13.18.
    aim->setAimingMode(true);
    aim->dragBy({64, 0}, 0.02f);
    EXPECT_NEAR(aim->joystickValues.x, 14.74f, 0.02f);
    // Each drag replaces both axes instead of adding to them: the -7.415 of the earlier move is
    // gone once a move has no vertical part.
    EXPECT_EQ(aim->joystickValues.y, 0);
    aim->endDrag();
    EXPECT_EQ(aim->joystickValues, eng::Vec2(0, 0));
    EXPECT_FALSE(aim->isControlling());
}

TEST(AimingDrag, NeverLeavesItsLimitsAndIgnoresDragsWhenDisabledOrNotStarted) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(R"({"name": "Aim", "components": {"ArcherAimingController": {}}})");
    auto* aim = s.world().findObjectOfType<ArcherAimingController>();
    // Without beginDrag the move must be dropped, however large it is.
    aim->dragBy({500, 500}, 0.02f);
    EXPECT_EQ(aim->joystickValues, eng::Vec2(0, 0)) << "no drag begun";
    aim->beginDrag();
    // Large moves in a frame of only 0.001 s give speeds far beyond the range. The limits are 50
    // sideways and 40 up or down, held separately per axis and in both directions.
    for (eng::Vec2 d : {eng::Vec2(4000, 4000), eng::Vec2(-4000, -4000), eng::Vec2(900, -2)}) {
        aim->dragBy(d, 0.001f);
        EXPECT_LE(std::abs(aim->joystickValues.x), 50.0f);
        EXPECT_LE(std::abs(aim->joystickValues.y), 40.0f);
    }
    // Both axes end exactly on their limits, which gives the next two checks known values that an
    // ignored drag must leave alone.
    aim->dragBy({4000, -4000}, 0.02f);
    EXPECT_EQ(aim->joystickValues, eng::Vec2(50, -40));
    // The response divides by the frame time, so a frame of zero length cannot yield a speed.
    aim->dragBy({10, 10}, 0);  // a paused frame keeps the last values
    EXPECT_EQ(aim->joystickValues, eng::Vec2(50, -40));
    // Disabling control blocks new drags but does not clear the values; endDrag is what sets them
    // to zero.
    aim->EnableControl(false);
    aim->dragBy({-30, 0}, 0.02f);
    EXPECT_EQ(aim->joystickValues, eng::Vec2(50, -40));
}

TEST_F(Controls, TheCharacterKeepsTurningWhileTheFingerRestsAndStopsAfterItLifts) {
    aim->beginDrag();
    // This is the single move of the test. Turning afterwards comes from the joystick values that
    // stay set until endDrag.
    aim->dragBy({64, 0}, 0.02f);
    float before = yaw();
    s.stepSeconds(0.5f);
    float middle = yaw();
    s.stepSeconds(0.5f);
    float after = yaw();
    EXPECT_GT(eng::math::deltaAngle(before, middle), 2.0f);
    EXPECT_GT(eng::math::deltaAngle(middle, after), 2.0f) << "a resting finger keeps turning";
    aim->endDrag();
    // Turning may run on for a moment after the finger lifts, so two seconds pass before the yaw
    // is taken as settled and watched for another second.
    s.stepSeconds(2);
    float settled = yaw();
    s.stepSeconds(1);
    EXPECT_NEAR(eng::math::deltaAngle(settled, yaw()), 0, 0.05f);
}

TEST_F(Controls, TheShotButtonDrawsWhileHeldAndZoomsOnlyAfterAQuarterSecond) {
    button->press();
    EXPECT_TRUE(aim->aimingMode);
    // A tap of 0.2 s stays under the quarter second that starts the zoom, so the shot is drawn and
    // released while the view remains at 60.
    s.stepSeconds(0.2f);
    button->release();
    EXPECT_FALSE(aim->aimingMode);
    s.stepSeconds(1);
    EXPECT_FLOAT_EQ(fov(), 60);
    const std::vector<std::string> drawn = {"RightFireDown", "RightFireUp"};
    // Only the last two commands are compared, since equipping the bow may have sent others before
    // them.
    std::vector<std::string> last(s.weapon().commands.end() - 2, s.weapon().commands.end());
    EXPECT_EQ(last, drawn);

    button->press();
    // Long enough for the zoom to run nearly to its end, between 40 and 44 degrees.
    s.stepSeconds(2);
    EXPECT_LT(fov(), 44);
    EXPECT_GT(fov(), 40);
    button->release();
    s.stepSeconds(3);
    // The view eases back and may still be slightly off after three seconds, hence the wide
    // tolerance; ResetCameraFOV then sets exactly 60.
    EXPECT_NEAR(fov(), 60, 0.5f);
    button->ResetCameraFOV();
    EXPECT_FLOAT_EQ(fov(), 60);
}

// Both sides grow by 15 percent, from 100 to 115. No frame is stepped in between, so press and
// release must resize the button directly.
TEST_F(Controls, TheButtonGrowsWhilePressed) {
    auto* rect = s.world().find("HUD/Shot")->getComponent<eng::RectTransform>();
    button->press();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 115);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 115);
    button->release();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100);
}

TEST_F(Controls, SpaceOrTheRightMouseButtonHoldTheShotButtonUntilBothAreLetGo) {
    auto owned = std::make_unique<eng::Input>();
    // The reference is taken before ownership moves to the world, which keeps the input alive for
    // the rest of the test.
    eng::Input& input = *owned;
    s.world().addSubsystem(std::move(owned));
    s.world().find("HUD")->addComponent<DesktopControls>();
    // Each event gets a frame of its own, so the controls see the keys change one after another
    // and not all in the same frame.
    auto keyEvent = [&](eng::Key k, bool down) {
        input.queue({down ? eng::InputEvent::Type::KeyDown : eng::InputEvent::Type::KeyUp,
                     static_cast<int>(k)});
        s.stepSeconds(0.02f);
    };
    auto draws = [&] {
        return std::count(s.weapon().commands.begin(), s.weapon().commands.end(), "RightFireDown");
    };
    // Counted from here because earlier commands may already be in the list. The second button
    // going down while the first is held must not draw again, so the difference is 1.
    auto before = draws();
    keyEvent(eng::Key::Space, true);
    EXPECT_TRUE(aim->aimingMode);
    keyEvent(eng::Key::MouseRight, true);
    keyEvent(eng::Key::Space, false);
    EXPECT_TRUE(aim->aimingMode) << "the right button still holds it";
    keyEvent(eng::Key::MouseRight, false);
    EXPECT_FALSE(aim->aimingMode);
    EXPECT_EQ(draws() - before, 1);
    EXPECT_EQ(s.weapon().commands.back(), "RightFireUp");
}

// One case: the arrow id stored as equipped and the template the bow should then be given.
struct EquipRow {
    int arrowSlot;
    const char* arrowTemplate;
};

TEST(Equipping, TheEquippedArrowsChooseTheTemplateAndTheBowIsActivated) {
    // Ids 100 to 103 select ArrowA to ArrowD. An empty slot (-1) and an id that is no arrow (0)
    // both fall back to ArrowA.
    const EquipRow rows[] = {{100, "ArrowA"}, {101, "ArrowB"}, {102, "ArrowC"},
                             {103, "ArrowD"}, {-1, "ArrowA"},  {0, "ArrowA"}};
    for (const EquipRow& r : rows) {
        SessionWorld s;
        s.loadManagers();
        // Set between the two loads: the manager has to exist already, and the player reads the id
        // when the level starts.
        registryManager<GameInventoryManager>(s.world())->AmoUsedId = r.arrowSlot;
        s.loadLevel(levelParams(1, 0, 6) + "," + playerWithTestWeapon());
        s.stepSeconds(0.2f);
        EXPECT_EQ(s.weapon().amo, r.arrowTemplate) << "arrow slot " << r.arrowSlot;
        EXPECT_TRUE(s.weapon().isActivated);
        EXPECT_TRUE(s.weapon().isTaken);
    }
}

TEST(Equipping, AnEmptyOrWrongWeaponSlotKeepsTheCurrentBow) {
    // An empty slot, an arrow's id and an id with no bow behind it. None of them may leave the
    // player without a weapon, and neither may the later request for bow 42.
    for (int slot : {-1, 100, 57}) {
        SessionWorld s;
        s.loadManagers();
        registryManager<GameInventoryManager>(s.world())->WeaponUsedId = slot;
        s.loadLevel(levelParams(1, 0, 6) + "," + playerWithTestWeapon());
        s.stepSeconds(0.2f);
        auto* pc = s.world().findObjectOfType<PlayerController>();
        EXPECT_EQ(pc->getCurrentWeaponManager(), &s.weapon()) << "weapon slot " << slot;
        EXPECT_TRUE(s.weapon().isActivated) << "weapon slot " << slot;
        pc->equipWeapon(42);
        EXPECT_EQ(pc->getCurrentWeaponManager(), &s.weapon());
        EXPECT_TRUE(s.world().find("Player/Bow")->activeSelf());
    }
}

TEST(Equipping, InAMenuSceneANewBowSwapsTheModelWithoutAnyWeaponLogic) {
    SessionWorld s;
    s.loadManagers();
    s.loadLevel(R"({"name": "Player", "tag": "Player",
      "components": {"PlayerController": {"m_menuMode": true, "m_bowsList": [
        {"bowManager": "@/Player/Bow0:TestWeapon", "bowObject": "@/Player/Bow0", "id": 0},
        {"bowManager": "@/Player/Bow1:TestWeapon", "bowObject": "@/Player/Bow1", "id": 1}]}},
      "children": [{"name": "Bow0", "components": {"TestWeapon": {}}},
                   {"name": "Bow1", "active": false, "components": {"TestWeapon": {}}}]})");
    s.stepSeconds(0.2f);
    auto* pc = s.world().findObjectOfType<PlayerController>();
    auto* bow0 = s.world().find("Player/Bow0");
    ASSERT_NE(bow0, nullptr);
    // Bow1 starts inactive, so it is reached through the reference in the player's list and not by
    // a search of the scene.
    eng::GameObject* bow1 = pc->m_bowsList[1].bowObject.get();
    ASSERT_NE(bow1, nullptr);
    EXPECT_TRUE(bow0->activeSelf());
    // Using the item swaps the two models within the call; no frame runs before the checks.
    registryManager<GameInventoryManager>(s.world())->UseItem(1);
    EXPECT_FALSE(bow0->activeSelf());
    EXPECT_TRUE(bow1->activeSelf());
    EXPECT_EQ(pc->getCurrentWeaponManager(), bow1->getComponent<TestWeapon>());
    // The argument true includes inactive objects, so Bow0, now switched off, is checked as well.
    // In menu mode neither bow may be activated, taken or given arrows.
    for (TestWeapon* w : s.world().findObjectsOfType<TestWeapon>(true)) {
        EXPECT_FALSE(w->isActivated);
        EXPECT_FALSE(w->isTaken);
        EXPECT_TRUE(w->amo.empty());
    }
}

}  // namespace
}  // namespace fm::test
