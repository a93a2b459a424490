// WeaponManager: a weapon held by the player character: its state, the per-frame handler of
// that state, the "R2" draw and release, the equip and disarm sequence and the shot counter.
#pragma once

#include "base/maths.h"
#include "core/ObjectsManager.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
class MeshRenderer;
class Input;
}  // namespace eng

namespace fm {

/// Listeners of the shot count, each dropped once its owner is destroyed.
class ShotEvent {
public:
    using Listener = std::function<void(int shotCount, int maxShotCount)>;
    void addListener(const eng::Object& owner, Listener fn);
    void removeListeners(const eng::Object& owner);
    void invoke(int shotCount, int maxShotCount);
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        std::weak_ptr<char> owner;
        Listener fn;
    };
    std::vector<Entry> listeners_;
};

/// Every weapon-specific action is a virtual operation; the base versions do nothing except
/// the equip and disarm handlers and the shot counter.
class WeaponManager : public ObjectsManager {
public:
    enum class WeaponStatesList {
        Waiting = 0,
        Raising = 1,
        Raised = 2,
        Preparing = 3,
        Prepared = 4,
        Shooting = 5,
        Lowering = 6,
        Changing = 7,
        Equiping = 8,
        Equiped = 9,
        Desarming = 10,
        Desarmed = 11
    };

    ObjectLevelList objectLevel = ObjectLevelList::Beginner;
    ObjectWeaponList objectWeaponType = ObjectWeaponList::Bow;
    bool onRightHand = false;
    eng::Ref<eng::MeshRenderer> meshRenderer;
    /// The engine has no skinned meshes: a second renderer, used when meshRenderer is unset.
    eng::Ref<eng::MeshRenderer> skinnedMeshRenderer;
    float damage = 1;
    bool isActivated = false;
    WeaponStatesList weaponState = WeaponStatesList::Waiting;
    bool hasFire = false;
    ShotEvent _shotEvent;
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::Transform> playerArm;
    eng::Ref<eng::Transform> playerHead;
    eng::Vec3 playerHeadOriginPos{0, 0, 0};
    eng::Quat playerHeadOriginRotation{1, 0, 0, 0};
    eng::Vec3 playerHeadAimingPos{0, 0, 0};
    float animationTimer = 0;
    eng::Vec3 originPos{0, 0, 0}, finalPos{0, 0, 0};
    eng::Quat originOrientation{1, 0, 0, 0}, finalOrientation{1, 0, 0, 0};
    bool isTaken = false;
    float timerToEquip = 0;
    float animationDuration = 0;
    int weaponShotCount = 0;
    int maxWeaponShotCount = -1;

    /// Scene-start set-up: the player parts from the registry, Waiting, a weapon.
    void start() override;
    /// After animation: the state's handler, then the "R2" draw and release.
    void lateUpdate() override;

    virtual void Waiting() {}
    virtual void Raising() {}
    virtual void Raised() {}
    virtual void Preparing() {}
    virtual void Prepared() {}
    virtual void Shooting() {}
    virtual void Lowering() {}
    virtual void ThrowAway() {}
    virtual void RightFireDown() {}
    virtual void RightFireUp() {}
    virtual void LeftFireDown() {}
    virtual void LeftFireUp() {}
    virtual void ThrowDown() {}
    virtual void ChangingWeapon() {}
    virtual void EquipedWeapon();
    virtual void EquipingWeapon();
    virtual void DesarmedWeapon();
    virtual void DesarmingWeapon();
    virtual void ActivateWeapon() { isActivated = true; }
    virtual void DesactivateWeapon() { isActivated = false; }
    virtual void EquipWeapon() {}
    virtual void TakeForTheFirstTime() { isTaken = true; }
    virtual void ReactivateWeapon() { isActivated = true; }
    virtual int getWeaponShotCount() { return weaponShotCount; }
    virtual int getMaxWeaponShotCount() { return maxWeaponShotCount; }
    virtual void setAmoTemplate(const eng::TemplateRef&) {}

    void SetAnimationParameters(eng::Vec3 newOriginPos, eng::Vec3 newFinalPos,
                                eng::Quat newOriginOrientation, eng::Quat newFinalOrientation);
    void shotWeaponCountIncrement();
    void shotWeaponCountDecrement();

    static void describe(eng::TypeInfo<WeaponManager>& t);

protected:
    /// The shared timed-state test: true once animationTimer has reached `limit`, else the
    /// timer advances by `delta`.
    bool timerReached(float limit, float delta);
    void dispatchState();
    void showRenderer(bool shown);
    void setEventSystemActive();

private:
    eng::Input* input_ = nullptr;  // looked up on first use
};

}  // namespace fm
