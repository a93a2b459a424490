/*
 * Turns aiming and shot input into bow states, arrows and animator flags. LeftFireDown raises the
 * bow and nocks an arrow, RightFireDown starts the draw once the bow is Raised, and RightFireUp
 * releases with a strength taken from how far the draw timer has run. LeftFireUp and
 * DesactivateWeapon back out and destroy a nocked arrow. The handlers share weaponState,
 * animationTimer and animationDuration, and restart the timer whenever they enter a new state.
 */
#include "gameplay/BowManager.h"

#include "core/ItemsId.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/animation/animator.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/HashID.h"
#include "gameplay/LevelParameters.h"

namespace fm {

namespace {
// The whole arrow changes layer, so no collider of a nocked arrow touches anything.
void setLayerOfTree(eng::GameObject& root, int layer) {
    root.visit(true, [layer](eng::GameObject& go) {
        go.setLayer(layer);
        return true;
    });
}
}  // namespace

void BowManager::start() {
    HashID& ids = HashID::instance(world());
    // The player references are taken from HashID even if already set, while the string, animator,
    // level controller and joystick below are looked up only when empty.
    player = ids.player;
    playerHead = ids.playerHead;
    playerLeftArm = ids.playerLeftArm;
    playerRightArm = ids.playerRightArm;
    if (playerRightArm) playerRightForeArm.reset(playerRightArm->find("RightForeArm"));
    if (!bowString) bowString.reset(transform().find("Root/Bowstring"));
    if (!bowString) gameplayWarn(world(), name(), "the bow has no \"Root/Bowstring\" bone");
    if (!bowAnimator) bowAnimator.reset(getComponent<eng::Animator>());
    if (!levelController) levelController.reset(world().findObjectOfType<ArcherLevelController>());

    if (LevelParameters* level = LevelParameters::instance(world())) {
        // An allowance of -1 means unlimited and must not take the bonus: -1 plus 2 bonus arrows
        // would read as a limit of 1. With m_maxArrow 10 and 2 bonus arrows the limit is 12.
        maxWeaponShotCount =
            level->m_maxArrow == -1 ? -1 : level->m_maxArrow + level->GetBonusArrowCount();
        if (!levelController && level->m_maxArrow != -1)
            gameplayWarn(
                world(), name(),
                "no ArcherLevelController in the level: running out of arrows ends nothing");
    }
    if (!virtualJoystick) virtualJoystick.reset(world().findObjectOfType<ArcherAimingController>());

    // A bow kept inactive in the rig starts only when it is first equipped, after its
    // activation has begun the equip sequence: that sequence must go on.
    if (!isActivated) weaponState = WeaponStatesList::Waiting;
    objectWeaponType = ObjectWeaponList::Bow;
    rightJoystickHRotation = rightJoystickVRotation = 0;
    objectType = ObjectTypeList::Weapon;

    auto* inventory = registryManager<GameInventoryManager>(world());
    // Halves the settings in place, so this must run once per bow: the defaults 0.3 and 0.7 become
    // 0.15 and 0.35, and a second pass would halve them again.
    if (inventory && inventory->HasItem(ItemsId::Bracer)) {
        stability /= 2;
        stabilityAiming /= 2;
    }
}

void BowManager::playerBool(const char* name, bool value) {
    if (eng::Animator* a = HashID::instance(world()).playerAnimator.get()) a->setBool(name, value);
}

void BowManager::playerLayerWeight(int layer, float weight) {
    if (eng::Animator* a = HashID::instance(world()).playerAnimator.get())
        a->setLayerWeight(layer, weight);
}

void BowManager::bowBool(const char* name, bool value) {
    if (bowAnimator) bowAnimator->setBool(name, value);
}

void BowManager::LeftFireDown() {
    animationDuration = kRaiseTime;
    animationTimer = 0;
    // An arrow already nocked is kept, so raising again adds no second one. If DragArrow nocks
    // nothing, the bow still goes up empty.
    if (!arrow) DragArrow();
    weaponState = WeaponStatesList::Raising;
    playerBool("AimBow", true);
    playerLayerWeight(2, 1);
    bowBool("Aim", true);
}

void BowManager::LeftFireUp() {
    if (weaponState == WeaponStatesList::Waiting || weaponState == WeaponStatesList::Desarming ||
        weaponState == WeaponStatesList::Desarmed)
        return;
    animationTimer = 0;
    rightJoystickHRotation = rightJoystickVRotation = 0;
    animationDuration = kLowerTime;
    weaponState = WeaponStatesList::Lowering;
    playerBool("AimBow", false);
    playerBool("OverdrawBow", false);
    playerLayerWeight(2, 1);
    bowBool("Aim", false);
    bowBool("Overdraw", false);
    // The count goes up in ShotArrow, so an arrow taken back here costs none of the allowance.
    destroyNockedArrow();
}

void BowManager::RightFireDown() {
    // A press while the bow is still rising is dropped, not queued.
    if (weaponState != WeaponStatesList::Raised) return;
    playerBool("OverdrawBow", true);
    playerLayerWeight(2, 1);
    bowBool("Overdraw", true);
    // A longer draw bends the bow more slowly: with the defaults, 1 * 0.18 / 0.6 = 0.3.
    if (bowAnimator)
        bowAnimator->setFloat("BendingSpeed", bendingSpeed * kBowAnimationFactor / bendingDuration);
    bowBool("Aim", false);
    animationTimer = 0;
    weaponState = WeaponStatesList::Preparing;
    animationDuration = bendingDuration;
}

void BowManager::RightFireUp() {
    if (!inDrawingState()) return;
    playerBool("OverdrawBow", false);
    playerLayerWeight(2, 1);
    // Strength is the drawn fraction: released 0.3 s into a 0.6 s draw, it is 0.5. The ratio is
    // taken before ShotArrow sets animationTimer back to 0.
    ShotArrow(animationTimer / animationDuration);
    bowBool("Overdraw", false);
    bowBool("Aim", true);
    weaponState = WeaponStatesList::Shooting;
}

void BowManager::ActivateWeapon() {
    playerBool("StandBow", true);
    playerLayerWeight(1, 1);
    if (isTaken) EquipWeapon();
    isActivated = true;
    if (startAimed) invoke("LeftFireDown", kAutoRaiseDelay, [this] { LeftFireDown(); });
    gameplayLog(world(), name(), "Activate Bow");
}

void BowManager::DesactivateWeapon() {
    playerBool("AimBow", false);
    playerBool("OverdrawBow", false);
    playerBool("StandBow", false);
    playerLayerWeight(1, 1);
    bowBool("Aim", false);
    bowBool("Overdraw", false);
    // Read before weaponState is overwritten below: a Raised or Prepared bow gets 1.3 s to be put
    // away, any other state, Preparing included, 0.5 s.
    const bool drawnOrRaised =
        weaponState == WeaponStatesList::Raised || weaponState == WeaponStatesList::Prepared;
    timerToEquip = drawnOrRaised ? 1.3f : 0.5f;
    destroyNockedArrow();
    animationTimer = 0;
    weaponState = WeaponStatesList::Desarming;
}

void BowManager::EquipWeapon() {
    animationTimer = 0;
    timerToEquip = 0.4f;
    weaponState = WeaponStatesList::Equiping;
    if (eng::Animator* a = HashID::instance(world()).playerAnimator.get())
        a->setTrigger("EquipBow");
    playerLayerWeight(1, 1);
}

void BowManager::destroyNockedArrow() {
    if (arrow) world().destroy(*arrow);
    // Cleared at once so that the next LeftFireDown sees no arrow and nocks a fresh one.
    arrow.reset();
}

void BowManager::DragArrow() {
    LevelParameters* level = LevelParameters::instance(world());
    const bool limited = level && level->m_maxArrow != -1;
    // weaponShotCount holds released arrows, so with an allowance of 3 the fourth nocking is
    // refused and the session is asked to finish instead.
    if (limited && weaponShotCount >= maxWeaponShotCount) {
        if (levelController) levelController->SessionFinishedAfter(kOutOfArrowsDelay);
        return;
    }
    if (!amoTemplate || !bowString) return;
    eng::GameObject& nocked = world().instantiate(*amoTemplate.get(), bowString.get(), true);
    arrow.reset(&nocked);
    ignorePlayerCollisions(nocked, true);
    // The arrow is already a child of the string, so this pose is in the string's own axes and the
    // arrow follows the string as it moves.
    nocked.transform().setLocalPosition(amoPosition);
    nocked.transform().setLocalRotation(eng::math::euler(amoOrientation));
    nocked.transform().setLocalScale(amoScale);
    setLayerOfTree(nocked, kNockedLayer);
}

void BowManager::ignorePlayerCollisions(eng::GameObject& nocked, bool capsuleOnly) {
    auto* physics = world().subsystem<eng::PhysicsWorld>();
    if (!physics || !player) return;
    // The call at nocking takes the player's capsule and also covers the arrow's "Sphere" child;
    // the call at release takes the Collider that getComponent returns and the arrow's own
    // collider alone.
    eng::Collider* own = capsuleOnly ? player->getComponent<eng::CapsuleCollider>()
                                     : player->getComponent<eng::Collider>();
    eng::Collider* arrowCollider = nocked.getComponent<eng::Collider>();
    if (!own) return;
    if (arrowCollider) physics->ignoreCollision(*own, *arrowCollider);
    if (!capsuleOnly) return;
    if (eng::Transform* sphere = nocked.transform().find("Sphere"))
        if (auto* c = sphere->getComponent<eng::SphereCollider>())
            physics->ignoreCollision(*own, *c);
}

void BowManager::ShotArrow(float strenght) {
    if (eng::GameObject* nocked = arrow.get()) {
        ignorePlayerCollisions(*nocked, false);
        auto* manager = nocked->getComponent<ArrowManager>();
        // Added on release: until then this class gives the arrow no physics body, and it rides on
        // the string as its child.
        auto& body = nocked->addComponent<eng::Rigidbody>();
        body.setMass(manager ? manager->mass : 1);
        body.setCollisionDetection(eng::Rigidbody::Detection::Continuous);
        // At strength 0.5 and the default maxStrength of 100 the push is 50 along the arrow's
        // forward axis; a heavier arrow gains less speed from it.
        body.addForce(nocked->transform().forward() * strenght * maxStrength,
                      eng::ForceMode::Force);
        nocked->transform().setParent(nullptr, true);
        setLayerOfTree(*nocked, kReleasedLayer);
        if (manager) manager->Shot();
        shotWeaponCountIncrement();
        // The test against 0 keeps unlimited levels (-1) out. It follows the increment, so the
        // last arrow itself carries the callback: with an allowance of 3, the third shot gives 3
        // >= 3.
        if (manager && maxWeaponShotCount > 0 && weaponShotCount >= maxWeaponShotCount) {
            // The callback holds its own copy of the reference and not the bow, so it does not
            // depend on the bow still existing when the arrow lands.
            eng::Ref<ArcherLevelController> session = levelController;
            // A level already won (or lost) by the time the arrow lands says nothing more.
            manager->actionOnCollision = [session] {
                if (session && session->sessionRunning) session->LastArrowShot();
            };
        }
        // Dropping the reference keeps LeftFireUp from destroying the arrow in flight and lets the
        // next raise nock another.
        arrow.reset();
    }
    // Reached without an arrow too, so an empty bow still goes through its shooting state.
    animationTimer = 0;
    weaponState = WeaponStatesList::Shooting;
}

// Adds the bow's settings to those of WeaponManager. Runtime state such as arrow, shotStrength and
// the current rotations is left out.
void BowManager::describe(eng::TypeInfo<BowManager>& t) {
    t.base<WeaponManager>()
        .field("startAimed", &BowManager::startAimed)
        .field("amoTemplate", &BowManager::amoTemplate)
        .field("shootingSound", &BowManager::shootingSound)
        .field("shootingWithoutArrow", &BowManager::shootingWithoutArrow)
        .field("bendingBow", &BowManager::bendingBow)
        .field("amoPosition", &BowManager::amoPosition)
        .field("amoOrientation", &BowManager::amoOrientation)
        .field("amoScale", &BowManager::amoScale)
        .field("maxStrength", &BowManager::maxStrength)
        .field("maxHorizontalAngle", &BowManager::maxHorizontalAngle)
        .field("maxVerticalAngle", &BowManager::maxVerticalAngle)
        .field("AudioVolume", &BowManager::AudioVolume)
        .field("rightJoystickSensibility", &BowManager::rightJoystickSensibility)
        .field("rightJoystickSensibilityAiming", &BowManager::rightJoystickSensibilityAiming)
        .field("stability", &BowManager::stability)
        .field("stabilityAiming", &BowManager::stabilityAiming)
        .field("bendingDuration", &BowManager::bendingDuration)
        .field("bendingSpeed", &BowManager::bendingSpeed)
        .field("virtualJoystick", &BowManager::virtualJoystick)
        .field("VRMode", &BowManager::VRMode)
        .field("playerLeftArm", &BowManager::playerLeftArm)
        .field("playerRightArm", &BowManager::playerRightArm)
        .field("playerRightForeArm", &BowManager::playerRightForeArm)
        .field("bowString", &BowManager::bowString)
        .field("bowAnimator", &BowManager::bowAnimator)
        .field("targetRightJoystickVRotation", &BowManager::targetRightJoystickVRotation)
        .field("levelController", &BowManager::levelController);
}

}  // namespace fm
