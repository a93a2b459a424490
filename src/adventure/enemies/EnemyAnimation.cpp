/*
 * Turns what an enemy does into animation and carries out the damage it takes. Each update fires
 * the taunt trigger when a taunt begins and passes a movement speed to AnimatorSetup.
 * ReceiveDamage lowers the health stored in EnemyIA, moves the life bar, fires a hit or death
 * trigger and then sets the matching state there. start must run before these, since it finds the
 * partners and records the full health the bar is measured against.
 */
#include "adventure/enemies/EnemyAnimation.h"

#include "adventure/enemies/EnemyIA.h"
#include "adventure/enemies/EnemySight.h"
#include "base/random.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"

#include <cfloat>
#include <cstdio>

namespace fm {

using State = EnemyIA::State;

void EnemyAnimation::start() {
    if (!enemySight) enemySight.reset(getComponent<EnemySight>());
    if (!enemyIA) enemyIA.reset(getComponent<EnemyIA>());
    if (!nav) nav.reset(getComponent<eng::NavMeshAgent>());
    if (!anim) anim.reset(getComponent<eng::Animator>());
    animSetup = std::make_unique<AnimatorSetup>(anim.get());
    // Converts degrees to radians in place: the default 5 becomes about 0.087. A second run would
    // shrink the value again.
    deadZone *= 0.017453292f;
    maxPV = enemyIA ? enemyIA->health : 0;
}

void EnemyAnimation::update() {
    if (!enemyIA) return;
    if (enemyIA->enemyState == State::ENEMY_TAUNT) {
        // The flag holds the trigger back while the taunt lasts and is cleared on leaving that
        // state, so the next taunt fires again.
        if (!isTauntRunning) {
            setTrigger("Taunt");
            isTauntRunning = true;
        }
    } else {
        isTauntRunning = false;
    }
    if (animSetup) animSetup->SetupMovement(movementSpeed(), 0);
}

float EnemyAnimation::movementSpeed() {
    if (!nav) return 0;
    const EnemySight* sight = enemyIA->sight();
    // With the player in sight the agent's real speed counts; otherwise it is the part of the
    // desired velocity along the facing direction.
    if (sight && sight->playerInSight) return glm::length(nav->velocity());
    const eng::Vec3 desired = nav->desiredVelocity();
    const eng::Vec3 forward = transform().forward();
    const float forwardLength = glm::length(forward);
    const float speed =
        forwardLength < FLT_MIN ? 0.0f : std::fabs(glm::dot(desired, forward)) / forwardLength;
    // The turn comes after the speed was measured, so this frame still uses the old facing: a wish
    // to move at 2 units, 60 degrees off, gives a speed of 1. A nearly zero desired velocity has
    // no direction to look in and is skipped.
    if (deadZone > 0 && glm::dot(desired, desired) > 1e-10f)
        transform().lookAt(transform().position() + desired);
    return speed;
}

void EnemyAnimation::ReceiveDamage(float damage) {
    if (!enemyIA) return;
    // Health may go on falling after death; this keeps later hits from moving the bar or firing
    // the death again.
    const bool wasDead = dead();
    enemyIA->health -= damage;
    // The bar's right edge moves left by the percentage lost: 30 health left of 40 gives an offset
    // of -25. The test on maxPV avoids a division by zero.
    if (!wasDead && lifeBar && maxPV > 0)
        lifeBar->setOffsetMax(eng::Vec2((maxPV - enemyIA->health) * -100.0f / maxPV, 0));
    if (enemyIA->health <= 0 && !wasDead) {
        fireRandom("Die", numberOfDeath);
        if (lifeBar) world().destroy(lifeBar->gameObject(), 1);
        enemyIA->SetState(State::ENEMY_DYING);
    } else if (enemyIA->health > 0) {
        fireRandom("Hit", numberOfHit);
        enemyIA->SetState(State::ENEMY_TAKING_DAMAGE);
    }
}

void EnemyAnimation::Attack() {
    fireRandom("Attack", numberOfAttack);
}

float EnemyAnimation::FindAngle(eng::Vec3 from, eng::Vec3 to, eng::Vec3 up) {
    if (to == eng::Vec3(0)) return 0;
    const float angle = EnemySight::AngleBetween(from, to) * eng::math::kDeg2Rad;
    // The cross product points along `up` for a positive turn: from +Z to +X about +Y gives +90
    // degrees, about 1.57 radians.
    const bool positive = glm::dot(glm::cross(from, to), up) >= 0;
    return positive ? angle : -angle;
}

int EnemyAnimation::AnimationIndex(float draw, int count) {
    // For a count of 3, a draw of 0.5 gives 2. A draw of exactly 1 would give 4 and is clamped to
    // 3, and a count of 0 still gives 1.
    const int n = 1 + static_cast<int>(draw * static_cast<float>(count));
    return std::clamp(n, 1, std::max(count, 1));
}

void EnemyAnimation::fireRandom(const char* prefix, int count) {
    char name[32];
    // Builds the trigger name from prefix and number, such as "Hit2", so the animator's triggers
    // must be numbered from 1.
    std::snprintf(name, sizeof name, "%s%d", prefix, AnimationIndex(random().value(), count));
    setTrigger(name);
}

void EnemyAnimation::setTrigger(const char* name) {
    if (anim) anim->setTrigger(name);
}

// Between the killing blow and the dying step the enemy counts as dead already.
bool EnemyAnimation::dead() const {
    // Reads enemyIA without a test, so callers must have checked it first, as ReceiveDamage does.
    return enemyIA->isDead || enemyIA->enemyState == State::ENEMY_DYING;
}

void EnemyAnimation::describe(eng::TypeInfo<EnemyAnimation>& t) {
    t.field("deadZone", &EnemyAnimation::deadZone)
        .field("numberOfAttack", &EnemyAnimation::numberOfAttack)
        .field("numberOfDeath", &EnemyAnimation::numberOfDeath)
        .field("numberOfHit", &EnemyAnimation::numberOfHit)
        .field("lifeBar", &EnemyAnimation::lifeBar)
        .field("enemySight", &EnemyAnimation::enemySight)
        .field("enemyIA", &EnemyAnimation::enemyIA)
        .field("nav", &EnemyAnimation::nav)
        .field("anim", &EnemyAnimation::anim)
        .field("isTauntRunning", &EnemyAnimation::isTauntRunning)
        .field("maxPV", &EnemyAnimation::maxPV)
        .method("Attack", &EnemyAnimation::Attack)
        .method("ReceiveDamage", &EnemyAnimation::ReceiveDamage)
        .method("SetAttacking", &EnemyAnimation::SetAttacking);
}

}  // namespace fm
