// The player's archer as the game loads it: every part the game finds by path is there, the
// model's named pieces exist and draw, the face looks ahead, and the controller's poses raise,
// draw and release the bow without moving the bow hand on release, and show the level's end.
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/HashID.h"
#include "gameplay/PlayerController.h"
#include "gameplay/WeaponManager.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace fm::test {
namespace {

// Ends in a slash so that a child path can be appended directly.
constexpr const char* kSpine2 = "Hips/Spine/Spine1/Spine2/";
// The animator layer whose states are Aim, Overdraw and Release in these tests.
constexpr int kAimLayer = 2;

// Loads the archer template into a level together with a HashID registry. The player and animator
// pointers stay null when loading fails, so each test asserts one of them before going further.
struct ArcherWorld {
    GameplayWorld g;
    eng::GameObject* player = nullptr;
    eng::Animator* animator = nullptr;

    ArcherWorld() {
        // Done before the level loads, as its renderers refer to meshes and materials.
        eng::registerRenderAssets(g.world());
        g.loadManagers();
        g.loadLevel(
            R"({"template": "ArcherPlayer"}, {"name": "Registry", "components": {"HashID": {}}})");
        player = g.find("Player");
        if (player) animator = player->getComponent<eng::Animator>();
    }
    eng::Transform* part(const std::string& path) const {
        return player ? player->transform().find(path) : nullptr;
    }
    // Unlike part, this dereferences the result at once, so the path must exist.
    eng::Vec3 at(const std::string& path) const { return part(path)->position(); }
    // Frames last 0.02 s. Adding 0.5 rounds to the nearest count: 0.14 / 0.02 may come out just
    // under 7, and plain truncation would then run 6 frames.
    void stepSeconds(float s) { g.step(int(s / 0.02f + 0.5f)); }
    /// A held bow turns the arms towards the aim after the pose is written; without its bow
    /// manager the rig shows the controller's poses alone, as it does once a level has ended.
    void stopBows() {
        for (const auto& bow : player->getComponent<PlayerController>()->m_bowsList)
            if (WeaponManager* w = bow.bowManager.get()) g.world().destroy(*w);
        // Runs a frame without the managers, so that what is measured next comes from the
        // animator's poses.
        g.step();
    }
};

TEST(ArcherModel, TheGameFindsEveryPartOfTheRigByItsPath) {
    ArcherWorld a;
    ASSERT_TRUE(a.player);
    EXPECT_EQ(a.player->tag(), "Player");
    HashID& ids = HashID::instance(a.g.world());
    ASSERT_TRUE(ids.playerRightHand && ids.playerLeftHand && ids.playerLegs && ids.playerSpine1);
    EXPECT_EQ(ids.playerRightHand->name(), "RightHand");
    EXPECT_EQ(ids.playerLeftHand->name(), "LeftHand");
    // The registry must have found the very animator that sits on the player, not just some
    // animator.
    EXPECT_EQ(ids.playerAnimator.get(), a.animator);
    auto* pc = a.player->getComponent<PlayerController>();
    ASSERT_TRUE(pc);
    EXPECT_TRUE(pc->bracerALeft && pc->bracerARight && pc->bracerBLeft && pc->bracerBRight);
    ASSERT_EQ(pc->m_bowsList.size(), 4u);
    for (const auto& bow : pc->m_bowsList) {
        ASSERT_TRUE(bow.bowObject) << "bow " << bow.id;
        EXPECT_EQ(bow.bowObject->transform().parent()->name(), "LeftHand");
    }
    EXPECT_TRUE(a.part("CameraNotVR/Camera"));
}

TEST(ArcherModel, ItsNamedPiecesExistAndEachDrawsALoadedMesh) {
    ArcherWorld a;
    ASSERT_TRUE(a.player);
    const std::string head = std::string(kSpine2) + "Head/";
    for (const std::string& path :
         {head + "FaceMesh", head + "Nose", head + "EyeLeft", head + "EyeRight", head + "HoodMesh",
          std::string("Hips/PelvisMesh"), std::string("Hips/Spine/Spine1/TorsoMesh"),
          std::string("Hips/Spine/Spine1/Quiver"), std::string("Hips/LeftUpLeg/LeftLeg/BootMesh"),
          std::string("Hips/RightUpLeg/RightLeg/BootMesh"),
          std::string(kSpine2) + "LeftShoulder/LeftArm/LeftForeArm/LeftHand/Fist",
          std::string(kSpine2) + "RightShoulder/RightArm/RightForeArm/RightHand/Fist"}) {
        SCOPED_TRACE(path);
        eng::Transform* t = a.part(path);
        ASSERT_TRUE(t);
        auto* r = t->getComponent<eng::MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->mesh.get());
        EXPECT_TRUE(r->sharedMaterial());
    }
    int meshes = 0;
    for (auto* r : a.g.world().findObjectsOfType<eng::MeshRenderer>(true)) {
        // Only renderers below the player count, since the search covers the whole world.
        if (!r->gameObject().transform().isChildOf(a.player->transform())) continue;
        ++meshes;
        EXPECT_TRUE(r->mesh.get()) << r->gameObject().name();
    }
    EXPECT_GT(meshes, 30) << "a smooth figure of many overlapping parts, not a handful of boxes";
}

TEST(ArcherModel, TheFaceLooksTheWayThePlayerFaces) {
    ArcherWorld a;
    ASSERT_TRUE(a.player);
    const std::string head = std::string(kSpine2) + "Head/";
    // The dot product with the facing direction measures how far one part lies ahead of another,
    // whichever way the player is turned in the level.
    const eng::Vec3 forward = a.player->transform().forward();
    EXPECT_GT(glm::dot(a.at(head + "Nose") - a.at(head + "FaceMesh"), forward), 0.05f);
    // A negative result puts the tip of the hood behind the face.
    EXPECT_LT(glm::dot(a.at(head + "HoodTip") - a.at(head + "FaceMesh"), forward), 0);
}

TEST(ArcherModel, ReleasingSpringsTheStringHandBackAndLeavesTheBowHandStill) {
    ArcherWorld a;
    ASSERT_TRUE(a.animator);
    const std::string bowHand = std::string(kSpine2) + "LeftShoulder/LeftArm/LeftForeArm/LeftHand";
    const std::string stringHand =
        std::string(kSpine2) + "RightShoulder/RightArm/RightForeArm/RightHand";
    // Must come before any position is taken: a held bow would turn the arms away from the poses
    // compared here.
    a.stopBows();
    a.animator->setBool("StandBow", true);
    a.animator->setBool("AimBow", true);
    // 50 frames let the blend into Aim settle, so the two positions taken next can serve as
    // references for the rest of the test.
    a.stepSeconds(1.0f);
    ASSERT_TRUE(a.animator->isInState(kAimLayer, "Aim"));
    const eng::Vec3 bowAimed = a.at(bowHand), stringAimed = a.at(stringHand);

    a.animator->setBool("OverdrawBow", true);
    a.stepSeconds(0.6f);
    EXPECT_TRUE(a.animator->isInState(kAimLayer, "Overdraw"));
    const eng::Vec3 stringDrawn = a.at(stringHand);
    EXPECT_GT(glm::length(stringDrawn - stringAimed), 0.01f) << "drawing pulls the string hand";

    // Clearing the flag while the bow is drawn is what starts the release.
    a.animator->setBool("OverdrawBow", false);
    // Seven frames land inside the short Release state. Waiting much longer would miss it, as the
    // rig is back in Aim after another 0.8 s.
    a.stepSeconds(0.14f);
    EXPECT_TRUE(a.animator->isInState(kAimLayer, "Release"));
    // The two limits show the split: the bow hand may move by less than 0.001 while the string
    // hand has to travel more than 0.08.
    EXPECT_LT(glm::length(a.at(bowHand) - bowAimed), 1e-3f) << "the bow stays where it aimed";
    EXPECT_GT(glm::length(a.at(stringHand) - stringDrawn), 0.08f) << "the string hand flies off";

    a.stepSeconds(0.8f);
    EXPECT_TRUE(a.animator->isInState(kAimLayer, "Aim"));
    // The string hand ends where it was first aimed, so a shot leaves no offset for the next one
    // to add to.
    EXPECT_LT(glm::length(a.at(stringHand) - stringAimed), 1e-3f);
}

TEST(ArcherModel, TheLevelsEndRaisesTheArmsForAWinAndHangsTheHeadForALoss) {
    const std::string head = std::string(kSpine2) + "Head/";
    {
        // Each outcome has its own world, so the pose of the win cannot blend into that of the
        // loss.
        ArcherWorld a;
        ASSERT_TRUE(a.animator);
        a.stopBows();
        // Victory is 2 for a win and 1 for a loss.
        a.animator->setInteger("Victory", 2);
        a.stepSeconds(1.0f);
        // Both hands must end above the origin of the hood mesh, measured in the same pose.
        const float top = a.at(head + "HoodMesh").y;
        EXPECT_GT(a.at(std::string(kSpine2) + "LeftShoulder/LeftArm/LeftForeArm/LeftHand").y, top);
        EXPECT_GT(a.at(std::string(kSpine2) + "RightShoulder/RightArm/RightForeArm/RightHand").y,
                  top);
    }
    {
        ArcherWorld a;
        ASSERT_TRUE(a.animator);
        a.stopBows();
        a.stepSeconds(0.5f);
        // The height at rest is taken before Victory is set, and the loss must bring the nose at
        // least 0.05 below it.
        const float standing = a.at(head + "Nose").y;
        a.animator->setInteger("Victory", 1);
        a.stepSeconds(1.5f);
        EXPECT_LT(a.at(head + "Nose").y, standing - 0.05f) << "a slumped archer looks down";
    }
}

}  // namespace
}  // namespace fm::test
