/*
 * Decides what the enemy knows of the player and passes it to EnemyIA. While the player's collider
 * stays in the trigger, each callback runs Look, which tests angle and line of sight, sets the
 * enemy's state and then stores a sighting. EnemyIA reads that sighting in its chasing and
 * searching steps, so the two components share personalLastSighting and previousSighting. Leaving
 * the trigger turns the enemy to searching.
 */
#include "adventure/enemies/EnemySight.h"

#include "adventure/enemies/EnemyIA.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/HashID.h"

#include <algorithm>
#include <cmath>

namespace fm {

using State = EnemyIA::State;

void EnemySight::awake() {
    if (!canChasePlayer) {
        // An enemy without sight never notices the player.
        setEnabled(false);
        // Disabling comes first because EnemyIA::sight() tests the enabled flag and so treats this
        // component as absent straight away.
        world().destroy(*this);
        return;
    }
    if (!col) col.reset(getComponent<eng::SphereCollider>());
    if (!enemyIA) enemyIA.reset(getComponent<EnemyIA>());
    personalLastSighting = kNoSighting;
    previousSighting = kNoSighting;
}

void EnemySight::start() {
    if (!player) player = HashID::instance(world()).player;
}

void EnemySight::onTriggerStay(eng::Collider& other) {
    if (!enemyIA || !isPlayer(other)) return;
    const State state = enemyIA->enemyState;
    // Flinch and taunt end by their own timers in EnemyIA; a sight test now would set another
    // state and cut them short.
    if (state == State::ENEMY_TAKING_DAMAGE || state == State::ENEMY_TAUNT) return;
    Look(player->transform().position());
}

void EnemySight::onTriggerExit(eng::Collider& other) {
    if (!enemyIA || !isPlayer(other)) return;
    enemyIA->SetState(State::ENEMY_SEARCHING);
    playerInSight = false;
    // With this reset, the next real sighting differs from previousSighting, and chasingStep sends
    // the agent off again.
    previousSighting = kNoSighting;
}

void EnemySight::Look(eng::Vec3 playerPosition) {
    if (!enemyIA) return;
    playerInSight = false;
    const eng::Vec3 position = transform().position();
    const eng::Vec3 direction = playerPosition - position;
    // The field of view is split evenly about the forward axis: 110 degrees allow less than 55 to
    // either side. The cheaper angle test comes first and spares the ray.
    if (AngleBetween(direction, transform().forward()) < fieldOfViewAngle * 0.5f &&
        rayReachesPlayer(direction)) {
        playerInSight = true;
        if (glm::length(position - playerPosition) <= attackDistance) {
            // SetState stops the enemy's voice even for a repeated state, so it is not called
            // again during an attack.
            if (enemyIA->enemyState != State::ENEMY_ATTACKING)
                enemyIA->SetState(State::ENEMY_ATTACKING);
            // Looking at the player's x and z but at its own height turns the enemy without
            // tilting it up or down.
            transform().lookAt(eng::Vec3(playerPosition.x, position.y, playerPosition.z));
        } else {
            enemyIA->SetState(State::ENEMY_CHASING);
        }
        personalLastSighting = playerPosition;
        return;
    }
    enemyIA->SetState(State::ENEMY_SEARCHING);
    // An unseen player inside the sphere is still noticed, but only as a blurred position drawn
    // anew at each test.
    personalLastSighting = enemyIA->ApproximationPosition(playerPosition);
}

float EnemySight::AngleBetween(eng::Vec3 a, eng::Vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * eng::math::kRad2Deg;
}

// The attached object is compared as well, so a collider on a child object can still count as the
// player.
bool EnemySight::isPlayer(const eng::Collider& other) const {
    const eng::GameObject* p = player.get();
    return p && (&other.gameObject() == p || &other.attachedObject() == p);
}

bool EnemySight::rayReachesPlayer(eng::Vec3 direction) const {
    auto* physics = world().subsystem<eng::PhysicsWorld>();
    if (!physics || !col) return false;
    const float length = glm::length(direction);
    const eng::Vec3 along = length > 1e-5f ? direction / length : eng::Vec3(0);
    // Sight volumes are no walls, and the enemy does not hide the player from itself.
    eng::QueryFilter filter;
    filter.ignoreTriggers = true;
    filter.ignoreObject = &gameObject();
    eng::RaycastHit hit;
    const eng::Vec3 eyes = transform().position() + transform().up() * 0.5f;
    // The ray is only as long as the sight sphere's radius, and its first hit must be the player
    // object itself. With a wall at 3 and the player at 6, the wall is hit first and the result is
    // false.
    return physics->raycast(eyes, along, col->radius(), hit, filter) &&
           hit.gameObject == player.get();
}

void EnemySight::describe(eng::TypeInfo<EnemySight>& t) {
    t.field("canChasePlayer", &EnemySight::canChasePlayer)
        .field("fieldOfViewAngle", &EnemySight::fieldOfViewAngle)
        .field("hearingPrecision", &EnemySight::hearingPrecision)
        .field("playerInSight", &EnemySight::playerInSight)
        .field("attackDistance", &EnemySight::attackDistance)
        .field("personalLastSighting", &EnemySight::personalLastSighting)
        .field("col", &EnemySight::col)
        .field("player", &EnemySight::player)
        .field("enemyIA", &EnemySight::enemyIA)
        .field("previousSighting", &EnemySight::previousSighting);
}

}  // namespace fm
