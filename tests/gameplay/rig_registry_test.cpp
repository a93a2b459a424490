// The player rig registry: which registry is current, what it finds, what it leaves unset.
#include "base/log.h"
#include "engine/render/camera.h"
#include "gameplay/HashID.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Starts with a comma because it is appended to the player's JSON. It also holds CameraNotVR, so a
// scene without this text lacks that object too.
const char* kHeadsetRig = R"(, {"name": "CardboardMain", "children": [{"name": "Head", "children": [
    {"name": "Main Camera", "children": [
      {"name": "Main Camera Left", "components": {"Camera": {}}},
      {"name": "Main Camera Right", "components": {"Camera": {}}}]}]}]},
  {"name": "EventSystem"}, {"name": "CameraNotVR", "children": [{"name": "Camera"}]})";

TEST(RigRegistry, FindsTheBonesCamerasAndRigsOfThePlayer) {
    struct Case {
        const char* name;
        bool headset;
    };
    // The bones belong to the player and must be found in both cases; the head, both eye cameras
    // and cameraNotVR exist only with the headset text.
    for (const Case c : {Case{"headset view", true}, Case{"flat screen", false}}) {
        GameplayWorld g;
        g.loadLevel(playerWithBow() + (c.headset ? kHeadsetRig : "") +
                    R"(, {"name": "Registry", "components": {"HashID": {}}})");
        HashID& ids = HashID::instance(g.world());
        SCOPED_TRACE(c.name);
        EXPECT_EQ(&ids.gameObject(), g.find("Registry"));
        EXPECT_EQ(ids.player.get(), g.find("Player"));
        EXPECT_EQ(ids.playerRightArm->name(), "RightArm");
        EXPECT_EQ(ids.playerLeftHand->name(), "LeftHand");
        // The legs field holds the LeftFoot bone, so code that uses it gets that transform.
        EXPECT_EQ(ids.playerLegs->name(), "LeftFoot");
        EXPECT_EQ(ids.playerSpine1->name(), "Spine1");
        EXPECT_EQ(static_cast<bool>(ids.playerHead), c.headset);
        EXPECT_EQ(static_cast<bool>(ids.playerLeftCamera), c.headset);
        EXPECT_EQ(static_cast<bool>(ids.playerRightCamera), c.headset);
        // The camera reference is unset on a flat screen, so its name may be read only in the
        // headset case.
        if (c.headset) {
            EXPECT_EQ(ids.playerRightCamera->name(), "Main Camera Right");
        }
        EXPECT_EQ(static_cast<bool>(ids.cameraNotVR), c.headset);
    }
}

TEST(RigRegistry, TheFirstRegistryStaysAndASecondRemovesItself) {
    GameplayWorld g;
    // Scene order decides: the registry listed first stays current, and the second takes its whole
    // object out of the scene.
    g.loadLevel(playerWithBow() + R"(, {"name": "First", "components": {"HashID": {}}},
                                       {"name": "Second", "components": {"HashID": {}}})");
    EXPECT_EQ(&HashID::instance(g.world()).gameObject(), g.find("First"));
    EXPECT_EQ(g.find("Second"), nullptr);
}

TEST(RigRegistry, ASceneWithoutRegistryGetsOneAndAMissingPlayerIsReported) {
    GameplayWorld g;
    // The capture has to exist before the level loads and the registry is made, or their messages
    // would be missed.
    eng::log::Capture capture;
    g.loadLevel(R"({"name": "Ground"})");
    // Nothing in the scene holds a registry, so this call creates one on a new object. A later
    // call must return the same one.
    HashID& ids = HashID::instance(g.world());
    EXPECT_EQ(ids.gameObject().name(), "singleton HashID");
    EXPECT_FALSE(ids.player);
    EXPECT_TRUE(capture.contains("no object tagged \"Player\""));
    EXPECT_EQ(&HashID::instance(g.world()), &ids) << "made once";
}

TEST(RigRegistry, AMissingBoneLeavesOnlyItsPartUnset) {
    GameplayWorld g;
    eng::log::Capture capture;
    // The skeleton ends at Spine1, so the spine can be resolved but neither the arm nor the hand.
    // The log has to name the missing bone.
    g.loadLevel(R"({"name": "Player", "tag": "Player", "children": [{"name": "Hips", "children": [
        {"name": "Spine", "children": [{"name": "Spine1"}]}]}]})");
    HashID& ids = HashID::instance(g.world());
    EXPECT_EQ(ids.playerSpine1->name(), "Spine1");
    EXPECT_FALSE(ids.playerRightArm);
    EXPECT_FALSE(ids.playerRightHand);
    EXPECT_TRUE(capture.contains("RightArm"));
}

}  // namespace
}  // namespace fm::test
