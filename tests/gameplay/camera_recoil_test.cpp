// The camera kick at the bow's release: up at once, back to the exact pose it rode on.
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "gameplay/BowManager.h"
#include "gameplay/CameraRecoil.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using State = BowManager::WeaponStatesList;

// A Camera child with no transform of its own rides level on a parent at height 1.7. The text
// closes no list, so each test can append more objects after a comma; loadLevel adds the outer
// brackets.
const char* kRig = R"({"name": "Rig", "transform": {"position": [0, 1.7, -2]}, "children": [
    {"name": "Camera", "tag": "MainCamera", "components": {"Camera": {}}}]})";

/// Degrees the camera looks above the horizon.
float lookUp(eng::GameObject* camera) {
    // The forward vector has length one, so its y is the sine of the elevation. Rounding can push
    // y just past 1, where asin returns NaN; the clamp prevents that.
    const eng::Vec3 f = camera->transform().forward();
    return std::asin(std::clamp(f.y, -1.f, 1.f)) * eng::math::kRad2Deg;
}

float angleBetween(eng::Quat a, eng::Quat b) {
    return eng::math::angle(a, b);
}

TEST(CameraRecoil, TheShippedArrowKicksTheMainCameraUpAtReleaseAndItSettlesBackExactly) {
    GameplayWorld g;
    g.loadManagers();
    g.loadLevel(std::string(kRig) + R"(, {"name": "Player", "tag": "Player", "children": [
        {"template": "BowSimple", "name": "Bow", "transform": {"position": [0, 1.5, 0]},
         "overrides": {"": {"BowManager": {"amoTemplate": "ArrowSimple", "startAimed": false}}}}]},
      )" + levelParameters(-1));
    eng::GameObject* camera = g.find("Rig/Camera");
    auto* bow = g.find("Player/Bow")->getComponent<BowManager>();
    // The bow is driven as a player would: activate, raise, draw, release. stepUntil gives up
    // silently at its frame limit, so a bow that never gets ready shows up only in the later
    // checks.
    bow->ActivateWeapon();
    bow->LeftFireDown();
    g.stepUntil([&] { return bow->weaponState == State::Raised; }, 60);
    bow->RightFireDown();
    g.stepUntil([&] { return bow->weaponState == State::Prepared; }, 100);
    // Taken at full draw and before the release, as this is the pose the kick must return to.
    const eng::Quat rest = camera->transform().localRotation();
    EXPECT_NEAR(lookUp(camera), 0, 1e-4f) << "still while drawing";
    bow->RightFireUp();
    g.step(2);
    EXPECT_GT(lookUp(camera), 0.5f) << "kicked up";
    EXPECT_LT(lookUp(camera), 2.f) << "a small kick";
    g.step(25);
    EXPECT_LT(angleBetween(camera->transform().localRotation(), rest), 1e-3f) << "back exactly";
}

// The kick lasts 0.2 s, which is 10 frames of 0.02 s, and peaks at no more than the 2 degrees
// given here.
struct Fixture {
    GameplayWorld g;
    eng::GameObject* camera = nullptr;
    CameraRecoil* recoil = nullptr;
    Fixture() {
        g.loadLevel(std::string(kRig) + R"(, {"name": "Arrow", "components": {
            "CameraRecoil": {"pitch": 2, "duration": 0.2}}})");
        camera = g.find("Rig/Camera");
        recoil = g.find("Arrow")->getComponent<CameraRecoil>();
    }
};

TEST(CameraRecoil, RidesOnAPoseAnotherComponentWritesEachFrame) {
    Fixture f;
    // A positive pitch looks down, so this pose reads as -5 in lookUp.
    const eng::Quat aimed = eng::math::euler(5, 10, 0);
    f.recoil->Kick();
    float highest = -90;
    // Twenty frames are 0.4 s, twice the kick's duration, so the loop sees it rise and die away.
    for (int i = 0; i < 20; ++i) {
        f.camera->transform().setLocalRotation(aimed);  // as an aiming rig would, every frame
        f.g.step();
        highest = std::max(highest, lookUp(f.camera));
    }
    EXPECT_GT(highest, -5 + 1.f) << "kicked above the aimed pitch";
    f.g.step(5);
    EXPECT_LT(angleBetween(f.camera->transform().localRotation(), aimed), 1e-3f)
        << "no kick left over the aimed pose";
}

TEST(CameraRecoil, AKickDuringAKickRestartsItWithoutDrift) {
    Fixture f;
    const eng::Quat rest = f.camera->transform().localRotation();
    f.recoil->Kick();
    f.g.step(4);
    // This kick starts 0.08 s into the first. It has to keep the original rest pose as its base;
    // taking the already raised pose instead would leave the camera tilted at the end.
    f.recoil->Kick();
    f.g.step(2);
    EXPECT_GT(lookUp(f.camera), 1.f);
    f.g.step(20);
    EXPECT_LT(angleBetween(f.camera->transform().localRotation(), rest), 1e-3f);
    EXPECT_EQ(f.camera->getComponents<CameraRecoil>().size(), 1u) << "one recoil on the camera";
}

TEST(CameraRecoil, AnArrowGoneMidKickLeavesTheCameraAsItWasAndNoCameraIsNoKick) {
    Fixture f;
    const eng::Quat rest = f.camera->transform().localRotation();
    f.recoil->Kick();
    f.g.step(2);
    // The kick runs on a recoil component held by the camera, so it must finish even when the
    // arrow that started it is destroyed.
    f.g.world().destroy(*f.g.find("Arrow"));
    f.g.step(20);
    EXPECT_LT(angleBetween(f.camera->transform().localRotation(), rest), 1e-3f);
    // The camera's own recoil, switched off mid-kick, hands the pose back at once.
    auto* onCamera = f.camera->getComponent<CameraRecoil>();
    ASSERT_NE(onCamera, nullptr);
    onCamera->Kick();
    f.g.step(2);
    // No frame is stepped before the check, so disabling must restore the pose within the call
    // itself.
    onCamera->setEnabled(false);
    EXPECT_LT(angleBetween(f.camera->transform().localRotation(), rest), 1e-3f);

    f.g.world().destroy(*f.camera);
    f.g.step();
    GameplayWorld bare;
    bare.loadLevel(R"({"name": "Arrow", "components": {"CameraRecoil": {}}})");
    bare.find("Arrow")->getComponent<CameraRecoil>()->Kick();
    bare.step(3);
    // The one found is the arrow's own component; without a camera the kick has nowhere to add a
    // second.
    EXPECT_EQ(bare.world().findObjectsOfType<CameraRecoil>().size(), 1u) << "nothing added";
}

}  // namespace
}  // namespace fm::test
