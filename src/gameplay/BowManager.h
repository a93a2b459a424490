// BowManager: the bow: poses the arms over the animated pose, pitches the aim with the drag,
// sways, nocks arrows, throws them with the draw's strength and keeps the arrow allowance.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "gameplay/WeaponManager.h"

#include <vector>

namespace eng {
class Animator;
}

namespace fm {

class ArcherAimingController;
class ArcherLevelController;

// The state, its timer and its duration are inherited from WeaponManager; the input handlers here
// set all three together when a raise, draw or lowering begins.
class BowManager : public WeaponManager {
public:
    enum class BowStatesList {
        Waiting,
        Raising,
        Preparing,
        Prepared,
        Shooting,
        Lowering,
        ThrowAway
    };

    static constexpr float kRaiseTime = 0.5f;
    static constexpr float kLowerTime = 0.75f;
    static constexpr float kShootingTime = 0.85f;
    // Seconds from ActivateWeapon to the automatic raise of a startAimed bow; longer than the 0.4
    // s EquipWeapon sets, so the equip can finish first.
    static constexpr float kAutoRaiseDelay = 0.8f;
    // Seconds passed to SessionFinishedAfter when a raise finds the allowance used up.
    static constexpr float kOutOfArrowsDelay = 4;
    static constexpr float kBowAnimationFactor = 0.18f;
    static constexpr float kAimSteering = 5;
    static constexpr float kCameraPitchFactor = 1.2f;
    static constexpr float kRightArmYawFactor = 1.2f;
    // Layer of an arrow on the string, which has to be one that collides with nothing; ShotArrow
    // swaps it for kReleasedLayer so the arrow can hit things in flight.
    static constexpr int kNockedLayer = 5;
    static constexpr int kReleasedLayer = 0;
    static inline const int AngularOffset = 10;

    bool startAimed = false;
    // Without a template no arrow is nocked, yet the bow can still be raised, drawn and released.
    eng::TemplateRef amoTemplate;
    std::vector<eng::AssetRef<eng::AudioClip>> shootingSound;
    eng::AssetRef<eng::AudioClip> shootingWithoutArrow, bendingBow;
    // Pose of a nocked arrow relative to bowString; amoOrientation is in Euler angles.
    eng::Vec3 amoPosition{0, 0, 0};
    eng::Vec3 amoOrientation{0, 0, 0};
    eng::Vec3 amoScale{1, 1, 1};
    // Force at a draw fraction of 1; ShotArrow scales it linearly, with no clamp of its own.
    float maxStrength = 100;
    float maxHorizontalAngle = 40;
    float maxVerticalAngle = 50;
    float AudioVolume = 0.4f;
    float rightJoystickSensibility = 3, rightJoystickSensibilityAiming = 1;
    // Both stability values are halved by start() when the inventory holds a Bracer.
    float stability = 0.3f;
    float stabilityAiming = 0.7f;
    // Seconds of a full draw. Must be above 0, since the bend animation's speed and the shot
    // strength are both divided by it.
    float bendingDuration = 0.6f;
    float bendingSpeed = 1;
    eng::Ref<ArcherAimingController> virtualJoystick;
    bool VRMode = false;
    eng::Ref<eng::Transform> playerLeftArm, playerRightArm, playerRightForeArm;
    eng::Ref<eng::Transform> bowString;
    // The arrow on the string, or null: set by DragArrow, cleared on release or when the bow is
    // lowered or put away.
    eng::Ref<eng::GameObject> arrow;
    eng::Ref<eng::Animator> bowAnimator;
    float shotStrength = 0;
    eng::Vec3 originBonePos{0, 0, 0}, finalBonePos{0, 0, 0}, originArrowPos{0, 0, 0};
    float rightJoystickHRotation = 0;
    float rightJoystickVRotation = 0;
    float targetRightJoystickVRotation = 15;
    float originRightJoystickHRotation = 0, originRightJoystickVRotation = 0;
    float finalRightJoystickHRotation = 0, finalRightJoystickVRotation = 0;
    eng::Vec2 currentRightJoystickRotation{0, 0};
    float wantedHDelta = 0, wantedVDelta = 0;
    float currentHRotationAngle = 0, currentVRotationAngle = 0;
    float nextChange = 1;
    float currentTime = 0;
    // Looked up by start() if unset. It may stay null, and the calls that end the session are then
    // skipped.
    eng::Ref<ArcherLevelController> levelController;

    /// Replaces the base set-up: bones, string, animators, session, allowance, bracer.
    void start() override;

    void Raising() override;
    void Raised() override;
    void Preparing() override;
    void Prepared() override;
    void Shooting() override;
    void Lowering() override;
    void LeftFireDown() override;
    void LeftFireUp() override;
    void RightFireDown() override;
    void RightFireUp() override;
    void ActivateWeapon() override;
    void DesactivateWeapon() override;
    void EquipWeapon() override;
    void setAmoTemplate(const eng::TemplateRef& amo) override { amoTemplate = amo; }

    /// Nocks the next arrow, or asks the session to end when the allowance is used up.
    void DragArrow();
    /// Throws the nocked arrow with `strenght` x maxStrength; always enters Shooting.
    void ShotArrow(float strenght);
    void ComputeBowOrientation();
    void ComputeStability();
    void LimitArmRotation(float& rotationHorizontal, float& rotationVertical);
    void InitializeReorientingBow();
    void AdjustArm90Degrees();
    // Null between a release and the next nocking, so callers have to check it.
    eng::GameObject* getArrow() const { return arrow.get(); }

    static void describe(eng::TypeInfo<BowManager>& t);

private:
    void playerBool(const char* name, bool value);
    void playerLayerWeight(int layer, float weight);
    void bowBool(const char* name, bool value);
    void destroyNockedArrow();
    void ignorePlayerCollisions(eng::GameObject& nocked, bool capsuleOnly);
    // Gates RightFireUp: letting go in Raised fires nothing, while a partial or a full draw does.
    bool inDrawingState() const {
        return weaponState == WeaponStatesList::Preparing ||
               weaponState == WeaponStatesList::Prepared;
    }
};

}  // namespace fm
