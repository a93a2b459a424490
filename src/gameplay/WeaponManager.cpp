/*
 * Runs a held weapon as a state machine and tells listeners when its shot count changes. For an
 * activated weapon, lateUpdate() calls the handler of weaponState and then passes on the "R2"
 * button, so a press meets the state as the handler left it. The handlers defined here lead from
 * Equiping through Equiped to Waiting, and from Desarming to Desarmed, which switches the object
 * off. The timed states share animationTimer, which these handlers do not reset, so it has to be
 * set before such a state is entered.
 */
#include "gameplay/WeaponManager.h"

#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/HashID.h"

#include <algorithm>

namespace fm {

// The entry holds the owner's life token weakly, so a listener does not keep its owner alive and a
// destroyed owner can be noticed.
void ShotEvent::addListener(const eng::Object& owner, Listener fn) {
    listeners_.push_back({owner.lifeToken(), std::move(fn)});
}

void ShotEvent::removeListeners(const eng::Object& owner) {
    const auto token = owner.lifeToken().lock();
    // Entries whose owner is gone lock to null and do not match a living owner; invoke() drops
    // those.
    std::erase_if(listeners_, [&](const Entry& e) { return e.owner.lock() == token; });
}

void ShotEvent::invoke(int shotCount, int maxShotCount) {
    std::erase_if(listeners_, [](const Entry& e) { return e.owner.expired(); });
    // A listener may add another while it is told; only those present now hear this count.
    const std::size_t n = listeners_.size();
    // The expiry is tested again because a listener called earlier in this round may have
    // destroyed the owner of a later one.
    for (std::size_t i = 0; i < n; ++i)
        if (!listeners_[i].owner.expired()) listeners_[i].fn(shotCount, maxShotCount);
}

void WeaponManager::start() {
    HashID& ids = HashID::instance(world());
    player = ids.player;
    playerHead = ids.playerHead;
    // A weapon activated before its first start (kept inactive until equipped) keeps its state.
    if (!isActivated) weaponState = WeaponStatesList::Waiting;
    objectType = ObjectTypeList::Weapon;
}

void WeaponManager::lateUpdate() {
    if (!isActivated) return;
    dispatchState();
    if (!input_) input_ = world().subsystem<eng::Input>();
    if (eng::Input* input = input_) {
        if (input->buttonDown("R2")) RightFireDown();
        if (input->buttonUp("R2")) RightFireUp();
    }
}

// Runs one handler per call: a state that a handler sets is first acted on in the next frame.
void WeaponManager::dispatchState() {
    switch (weaponState) {
        case WeaponStatesList::Waiting:
            Waiting();
            break;
        case WeaponStatesList::Raising:
            Raising();
            break;
        case WeaponStatesList::Raised:
            Raised();
            break;
        case WeaponStatesList::Preparing:
            Preparing();
            break;
        case WeaponStatesList::Prepared:
            Prepared();
            break;
        case WeaponStatesList::Shooting:
            Shooting();
            break;
        case WeaponStatesList::Lowering:
            Lowering();
            break;
        case WeaponStatesList::Changing:
            ChangingWeapon();
            break;
        case WeaponStatesList::Equiping:
            EquipingWeapon();
            break;
        case WeaponStatesList::Equiped:
            EquipedWeapon();
            break;
        case WeaponStatesList::Desarming:
            DesarmingWeapon();
            break;
        case WeaponStatesList::Desarmed:
            DesarmedWeapon();
            break;
    }
}

// The call that brings the timer up to the limit still returns false; the one after it returns
// true. With limit 0.5 and delta 0.25, two calls advance the timer to 0.25 and 0.5, and the third
// succeeds. A limit of 0 succeeds at once when the timer starts at 0.
bool WeaponManager::timerReached(float limit, float delta) {
    if (animationTimer < limit) {
        animationTimer += delta;
        return false;
    }
    return true;
}

void WeaponManager::EquipingWeapon() {
    if (timerReached(timerToEquip, eng::Time::deltaTime())) weaponState = WeaponStatesList::Equiped;
}

// Lasts a single frame: the weapon becomes visible only now, after the equip time has run out.
void WeaponManager::EquipedWeapon() {
    showRenderer(true);
    weaponState = WeaponStatesList::Waiting;
}

void WeaponManager::DesarmingWeapon() {
    // Disarming uses timerToEquip as well, so it takes as long as equipping.
    if (timerReached(timerToEquip, eng::Time::deltaTime()))
        weaponState = WeaponStatesList::Desarmed;
}

// Ends the disarming. Clearing isActivated makes lateUpdate() ignore the weapon even if its object
// is set active again, until ActivateWeapon() or ReactivateWeapon() is called.
void WeaponManager::DesarmedWeapon() {
    setEventSystemActive();
    showRenderer(false);
    isActivated = false;
    gameObject().setActive(false);
}

// Switches one renderer at most: the second is touched only when the first is unset, and with
// neither the call does nothing.
void WeaponManager::showRenderer(bool shown) {
    if (meshRenderer)
        meshRenderer->setEnabled(shown);
    else if (skinnedMeshRenderer)
        skinnedMeshRenderer->setEnabled(shown);
}

void WeaponManager::setEventSystemActive() {
    if (eng::GameObject* events = HashID::instance(world()).eventSystem.get())
        events->setActive(true);
}

// Only stores the two end poses; the handlers in this class do not read them.
void WeaponManager::SetAnimationParameters(eng::Vec3 newOriginPos, eng::Vec3 newFinalPos,
                                           eng::Quat newOriginOrientation,
                                           eng::Quat newFinalOrientation) {
    originPos = newOriginPos;
    finalPos = newFinalPos;
    originOrientation = newOriginOrientation;
    finalOrientation = newFinalOrientation;
}

// Counts first, so listeners receive the new value. The maximum is passed along to them and not
// enforced here.
void WeaponManager::shotWeaponCountIncrement() {
    ++weaponShotCount;
    _shotEvent.invoke(weaponShotCount, maxWeaponShotCount);
}

void WeaponManager::shotWeaponCountDecrement() {
    --weaponShotCount;
    _shotEvent.invoke(weaponShotCount, maxWeaponShotCount);
}

void WeaponManager::describe(eng::TypeInfo<WeaponManager>& t) {
    t.base<ObjectsManager>()
        .field("objectLevel", &WeaponManager::objectLevel,
               {"Beginner", "Medium", "Advance", "Master"})
        .field("objectWeaponType", &WeaponManager::objectWeaponType,
               {"Bow", "Sword", "Shield", "Torch", "Punch"})
        .field("onRightHand", &WeaponManager::onRightHand)
        .field("meshRenderer", &WeaponManager::meshRenderer)
        .field("skinnedMeshRenderer", &WeaponManager::skinnedMeshRenderer)
        .field("damage", &WeaponManager::damage)
        .field("isActivated", &WeaponManager::isActivated)
        .field("hasFire", &WeaponManager::hasFire)
        .field("player", &WeaponManager::player)
        .field("playerArm", &WeaponManager::playerArm)
        .field("playerHead", &WeaponManager::playerHead)
        .field("maxWeaponShotCount", &WeaponManager::maxWeaponShotCount)
        .method("ActivateWeapon", &WeaponManager::ActivateWeapon)
        .method("DesactivateWeapon", &WeaponManager::DesactivateWeapon)
        .method("ReactivateWeapon", &WeaponManager::ReactivateWeapon)
        .method("EquipWeapon", &WeaponManager::EquipWeapon)
        .method("RightFireDown", &WeaponManager::RightFireDown)
        .method("RightFireUp", &WeaponManager::RightFireUp)
        .method("LeftFireDown", &WeaponManager::LeftFireDown)
        .method("LeftFireUp", &WeaponManager::LeftFireUp)
        .method("shotWeaponCountDecrement", &WeaponManager::shotWeaponCountDecrement);
}

}  // namespace fm
