// The bow's per-frame handlers: timed states, the arm pose over the animation, aim and sway.
#include "gameplay/ArcherAimingController.h"
#include "gameplay/BowManager.h"
#include "gameplay/HashID.h"

#include "base/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace fm {

namespace {
/// Reads the bone's world rotation as Euler degrees, adds the offsets, writes it back.
void addWorldEuler(eng::Transform* bone, eng::Vec3 offset) {
    if (bone) bone->setEulerAngles(bone->eulerAngles() + offset);
}
}  // namespace

// The state switches before the arms are posed. Raising and Raised share a branch in
// AdjustArm90Degrees, so the switch itself makes the pose no different.
void BowManager::Raising() {
    if (timerReached(animationDuration, eng::Time::deltaTime())) {
        weaponState = WeaponStatesList::Raised;
        InitializeReorientingBow();
    }
    AdjustArm90Degrees();
}

// The first two calls each add onto the bones' current rotation. ComputeStability comes last, so
// its sway reaches the arms through the next ComputeBowOrientation.
void BowManager::Raised() {
    AdjustArm90Degrees();
    ComputeBowOrientation();
    ComputeStability();
}

void BowManager::Preparing() {
    Raised();
    // Only the time step is scaled by bendingSpeed; the limit stays animationDuration, which
    // AdjustArm90Degrees also divides by.
    if (timerReached(animationDuration, eng::Time::deltaTime() * bendingSpeed))
        weaponState = WeaponStatesList::Prepared;
}

void BowManager::Prepared() {
    Raised();
}

// Poses and aims as Raised does but leaves out ComputeStability, so no new sway is added during
// the shot.
void BowManager::Shooting() {
    AdjustArm90Degrees();
    ComputeBowOrientation();
    if (timerReached(kShootingTime, eng::Time::deltaTime())) {
        DragArrow();
        weaponState = WeaponStatesList::Raised;
    }
}

void BowManager::Lowering() {
    if (timerReached(animationDuration, eng::Time::deltaTime())) {
        weaponState = WeaponStatesList::Waiting;
        setEventSystemActive();
    }
    AdjustArm90Degrees();
}

void BowManager::InitializeReorientingBow() {
    currentRightJoystickRotation = {originRightJoystickHRotation, originRightJoystickVRotation};
    originRightJoystickHRotation = rightJoystickHRotation;
    originRightJoystickVRotation = rightJoystickVRotation;
}

void BowManager::AdjustArm90Degrees() {
    // The timer as a fraction of the duration, or 0 when there is no duration to divide by. At
    // 0.25 of 0.5, k is 0.5: while preparing, the right arm's yaw offset is 5 and the forearm's is
    // 33 - 15 = 18.
    const float k = animationDuration > 0 ? animationTimer / animationDuration : 0;
    addWorldEuler(playerLeftArm.get(), {0, 130, 50});
    switch (weaponState) {
        case WeaponStatesList::Raising:
        case WeaponStatesList::Raised:
        case WeaponStatesList::Lowering:
            addWorldEuler(playerRightArm.get(), {30, 0, 0});
            addWorldEuler(playerRightForeArm.get(), {-5, 33, 0});
            break;
        case WeaponStatesList::Preparing:
        case WeaponStatesList::Prepared:
            addWorldEuler(playerRightArm.get(), {30, 10 * k, 0});
            addWorldEuler(playerRightForeArm.get(), {-15, 33 - 30 * k, 0});
            break;
        // Shooting comes here: the left arm keeps its offset while the right arm and forearm get
        // none from this method.
        default:
            break;
    }
}

void BowManager::ComputeBowOrientation() {
    float& v = rightJoystickVRotation;
    float& h = rightJoystickHRotation;
    if (virtualJoystick && virtualJoystick->controllingJoystick)
        targetRightJoystickVRotation = v - virtualJoystick->joystickValues.y;
    // Moves a share of the remaining way each frame. Without the upper limit of 1, a long frame
    // would carry v past its target.
    v += (targetRightJoystickVRotation - v) *
         std::clamp(kAimSteering * eng::Time::deltaTime(), 0.0f, 1.0f);
    // h and v refer to the members, so the limited angles are both stored and used for the pose
    // below.
    LimitArmRotation(h, v);
    addWorldEuler(playerLeftArm.get(), {v, h, 0});
    addWorldEuler(playerRightArm.get(), {v, kRightArmYawFactor * h, 0});
    addWorldEuler(playerRightForeArm.get(), {0, -h, 0});
}

void BowManager::LimitArmRotation(float& rotationHorizontal, float& rotationVertical) {
    const float a = static_cast<float>(AngularOffset);
    if (rotationHorizontal <= a - maxHorizontalAngle)
        rotationHorizontal = a - maxHorizontalAngle;
    else if (rotationHorizontal >= a + maxHorizontalAngle)
        rotationHorizontal = a + maxHorizontalAngle;
    // The vertical range is lopsided: with an offset of 0 and a maximum of 40 it runs from -40 to
    // 20.
    if (rotationVertical <= a - maxVerticalAngle)
        rotationVertical = a - maxVerticalAngle;
    else if (rotationVertical >= a + 0.5f * maxVerticalAngle)
        rotationVertical = a + 0.5f * maxVerticalAngle;
    if (VRMode) return;
    // The pitch is set from the limited angle, not added, so it cannot build up; yaw and roll stay
    // as they were.
    if (eng::Transform* rig = HashID::instance(world()).cameraNotVR.get()) {
        const eng::Vec3 e = rig->eulerAngles();
        rig->setEulerAngles({kCameraPitchFactor * rotationVertical, e.y, e.z});
    }
}

void BowManager::ComputeStability() {
    // Once the interval has run out, a new drift and a new random interval are drawn.
    if (currentTime >= nextChange) {
        const float s = inDrawingState() ? stabilityAiming : stability;
        eng::Random& r = random();
        wantedHDelta = s * (r.value() - 0.5f) / 10;
        wantedVDelta = s * (r.value() - 0.5f) / 10;
        nextChange = r.value();
        currentTime = 0;
    }
    currentTime += eng::Time::deltaTime();
    // The drift grows from nothing to full strength over the interval; a zero interval counts as
    // complete, which avoids dividing by zero.
    const float t = nextChange > 0 ? std::clamp(currentTime / nextChange, 0.0f, 1.0f) : 1.0f;
    rightJoystickHRotation += eng::math::deltaAngle(0, wantedHDelta) * t;
    rightJoystickVRotation += eng::math::deltaAngle(0, wantedVDelta) * t;
    currentHRotationAngle = rightJoystickHRotation;
    currentVRotationAngle = rightJoystickVRotation;
}

}  // namespace fm
