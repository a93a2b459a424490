/*
 * Switches an enemy's BotTarget on and off for the autoplay bot. start finds the mark, the enemy
 * and the player, then turns the component off when no bot is running. Otherwise each physics step
 * combines life, distance and line of sight into one answer and applies it to the mark.
 */
#include "adventure/enemies/EnemyBotMark.h"

#include "adventure/enemies/EnemyIA.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/BotTarget.h"
#include "gameplay/HashID.h"

namespace fm {

void EnemyBotMark::start() {
    if (!mark) mark.reset(getComponent<BotTarget>());
    if (!enemyIA) enemyIA.reset(getComponent<EnemyIA>());
    player_ = HashID::instance(world()).player;
    // The mark starts off and stays so until a physics step finds that all conditions hold.
    if (mark) mark->setEnabled(false);
    // Only the bot reads the marks: a player's run pays for no ray.
    if (!world().subsystem<AutoplayBot>()) setEnabled(false);
}

void EnemyBotMark::fixedUpdate() {
    if (!mark) return;
    // The ray cast stands last, so it is skipped whenever a cheaper test has already failed.
    const bool wanted = enemyIA && !enemyIA->isDead && threatens() && seenByPlayer();
    if (mark->enabled() != wanted) mark->setEnabled(wanted);
}

bool EnemyBotMark::threatens() const {
    const eng::GameObject* player = player_.get();
    if (!player) return false;
    if (threatDistance <= 0) return true;
    // An enemy kept away (across a ledge, behind a fence) costs the player nothing: an arrow
    // spent on it is one fewer for the stars.
    const eng::Vec3 d = transform().position() - player->transform().position();
    // Height is left out and squares are compared, which saves a root. With the default 4, offsets
    // of 3 and 2 give 13, within 16, while 3 and 3 give 18 and are too far.
    return d.x * d.x + d.z * d.z <= threatDistance * threatDistance;
}

bool EnemyBotMark::seenByPlayer() const {
    const eng::GameObject* player = player_.get();
    auto* physics = world().subsystem<eng::PhysicsWorld>();
    if (!player || !physics) return false;
    const eng::Vec3 eyes = player->transform().position() + eng::Vec3(0, eyeHeight, 0);
    const eng::Vec3 toMark = mark->aimPoint() - eyes;
    const float distance = glm::length(toMark);
    // Eyes and mark practically coincide here, so there is no usable direction for a ray.
    if (distance < 1e-4f) return true;
    eng::QueryFilter filter;
    filter.ignoreTriggers = true;
    filter.ignoreObject = player;
    eng::RaycastHit hit;
    // The ray runs half a unit past the aim point to reach a collider surface lying slightly
    // behind it. If the hit reported is another object, the view counts as blocked.
    return physics->raycast(eyes, toMark, distance + 0.5f, hit, filter) &&
           hit.gameObject == &gameObject();
}

void EnemyBotMark::describe(eng::TypeInfo<EnemyBotMark>& t) {
    t.field("mark", &EnemyBotMark::mark)
        .field("enemyIA", &EnemyBotMark::enemyIA)
        .field("eyeHeight", &EnemyBotMark::eyeHeight)
        .field("threatDistance", &EnemyBotMark::threatDistance);
}

}  // namespace fm
