/*
 * Turns a hard collision or a direct call into one break. The broken model takes the object's
 * place, a reward may drop, a sound may play, listeners are told, and the object is removed last.
 */
#include "adventure/motion/HitAndDestroy.h"

#include "core/PlayerManager.h"
#include "economy/EconomyRefs.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "world/SoundManager.h"

#include <glm/geometric.hpp>

namespace fm {

void HitAndDestroy::onCollisionEnter(const eng::Collision& collision) {
    // Only the speed matters, not the direction: a relative velocity of (9, 12, 0) has length 15
    // and just breaks an object with the default threshold.
    if (glm::length(collision.relativeVelocity) >= forceToDestroy) DestroyIt();
}

void HitAndDestroy::DestroyIt() {
    // Several contacts can arrive while the removal is pending; without this check each would
    // leave another broken model and roll for another reward.
    if (gameObject().isMarkedForDestroy()) return;
    if (const eng::GameObject* broken = DestroyedObject.get())
        world().instantiate(*broken, transform().position(), transform().rotation());
    PopupReward();
    playHitSound();
    OnDestroyEvent.invoke();
    // Last, because the steps above still read this object's transform and fields.
    world().destroy(gameObject());
}

void HitAndDestroy::PopupReward() {
    const eng::GameObject* reward = popReward.get();
    if (!reward) return;
    // With the default luck and the default bonus the roll must fall below 0.1 + 0.1 = 0.2.
    if (random().value() < playerLuck() + addedDropChance)
        world().instantiate(*reward, transform().position() + kRewardHeight * eng::math::up(),
                            eng::math::identity());
}

void HitAndDestroy::playHitSound() {
    if (hitSound.empty()) return;
    // The early return above guarantees at least one clip. The size itself is passed as the upper
    // bound, so the index relies on range() leaving that bound out.
    const auto& clip = hitSound[random().range(0, static_cast<int>(hitSound.size()))];
    if (SoundManager* sound = SoundManager::of(world()))
        sound->playAudioClipOneShot(clip, transform().position());
}

float HitAndDestroy::playerLuck() {
    const PlayerManager* player = registryManager<PlayerManager>(world());
    return player ? player->luck : kDefaultLuck;
}

void HitAndDestroy::describe(eng::TypeInfo<HitAndDestroy>& t) {
    t.field("DestroyedObject", &HitAndDestroy::DestroyedObject)
        .field("forceToDestroy", &HitAndDestroy::forceToDestroy)
        .field("popReward", &HitAndDestroy::popReward)
        .field("addedDropChance", &HitAndDestroy::addedDropChance)
        .field("hitSound", &HitAndDestroy::hitSound)
        .field("OnDestroyEvent", &HitAndDestroy::OnDestroyEvent)
        .method("DestroyIt", &HitAndDestroy::DestroyIt)
        .method("setForceToDestroy", &HitAndDestroy::setForceToDestroy)
        .method("PopupReward", &HitAndDestroy::PopupReward);
}

}  // namespace fm
