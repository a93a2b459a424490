// EnemyAnimation: feeds the agent's speed to the enemy's state machine, fires its taunt, attack,
// hit and death triggers, applies damage and keeps the life bar.
#pragma once

#include "adventure/enemies/AnimatorSetup.h"
#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <memory>
#include <string>

namespace eng {
template <class T>
class TypeInfo;
class Animator;
class NavMeshAgent;
class RectTransform;
}  // namespace eng

namespace fm {

class EnemyIA;
class EnemySight;

class EnemyAnimation : public eng::Component {
public:
    float deadZone = 5;
    int numberOfAttack = 0;
    int numberOfDeath = 0;
    int numberOfHit = 0;
    eng::Ref<eng::RectTransform> lifeBar;
    eng::Ref<EnemySight> enemySight;
    eng::Ref<EnemyIA> enemyIA;
    eng::Ref<eng::NavMeshAgent> nav;
    eng::Ref<eng::Animator> anim;
    std::unique_ptr<AnimatorSetup> animSetup;
    bool isTauntRunning = false;
    float maxPV = 0;

    /// Finds its partners, makes the speed helper and remembers full health.
    void start() override;
    /// One "Taunt" per taunt, then the movement speed (and facing) for the state machine.
    void update() override;

    void ReceiveDamage(float damage);
    /// Fires one of the attack animations at random.
    void Attack();
    void SetAttacking(bool attacking) { (void)attacking; }
    /// Signed angle in radians from `from` to `to` about `up`; 0 when `to` is zero.
    static float FindAngle(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up);
    /// 1 + the integer part of (`draw` × count), kept within 1 … max(count, 1).
    static int AnimationIndex(float draw, int count);

    static void describe(eng::TypeInfo<EnemyAnimation>& t);

private:
    void fireRandom(const char* prefix, int count);
    void setTrigger(const char* name);
    float movementSpeed();
    bool dead() const;
};

}  // namespace fm
