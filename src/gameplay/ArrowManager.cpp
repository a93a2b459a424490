/*
 * Carries an arrow from release to removal. Shot() opens a recording; each fixed step then turns
 * the nose along the velocity, adds the wind and records a pose, until the first contact with
 * something other than the player. That contact plays the impact, closes the recording and, on
 * wood, enemies or inflammables, hangs the arrow on what it hit.
 */
#include "gameplay/ArrowManager.h"

#include "base/log.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/CameraRecoil.h"
#include "gameplay/ShotRecorder.h"
#include "gameplay/Wind.h"
#include "world/SoundManager.h"

#include <glm/geometric.hpp>

namespace fm {

void ArrowManager::awake() {
    if (arrowTrail) arrowTrail->setEnabled(false);
    canHitPlayer = false;
    if (!audioSource) audioSource.reset(getComponent<eng::AudioSource>());
    // An empty or wrong-typed arrow slot keeps the template's damage.
    auto* inventory = registryManager<GameInventoryManager>(world());
    if (const SimpleItem* amo = inventory ? inventory->getAmoUsed() : nullptr)
        Damage = static_cast<float>(amo->getCaracteristicValue("Damage", gameManagerOf(world())));
}

void ArrowManager::fixedUpdate() {
    // Counted before the early return, because isSameCollision() still needs the step number after
    // the first hit.
    ++fixedSteps_;
    if (!rigirbody || hitOnce) return;
    const eng::Vec3 v = rigirbody->velocity();
    // A body almost at rest (below 1e-5 m/s, squared here) has no usable direction, so it keeps
    // its last rotation.
    if (glm::dot(v, v) >= 1e-10f) rigirbody->setRotation(eng::math::lookRotation(v));
    if (Wind* wind = wind_.get(); wind && wind->blows())
        rigirbody->addForce(wind->forceOn(v, eng::Time::time()));
    if (recordedShot_ && recorder_)
        recorder_->record(recordedShot_, transform().position(), transform().rotation());
}

void ArrowManager::onDestroy() {
    endRecording();
}

// Runs at the first contact and again on destruction; an id of 0 means nothing is being recorded,
// which makes the second call harmless.
void ArrowManager::endRecording() {
    if (!recordedShot_) return;
    // The resting pose closes the flight, so a replay ends where the arrow stuck. Looked up,
    // never made: an arrow going with its world finds no recorder to end.
    if (ShotRecorder* recorder = world().subsystem<ShotRecorder>()) {
        recorder->record(recordedShot_, transform().position(), transform().rotation());
        recorder->end(recordedShot_);
    }
    recordedShot_ = 0;
}

void ArrowManager::onCollisionEnter(const eng::Collision& collision) {
    // The touched collider's own object comes first, so the tag of a child part decides rather
    // than that of the whole body.
    eng::GameObject* hit =
        collision.collider ? &collision.collider->gameObject() : collision.gameObject;
    if (isSameCollision(hit)) return;
    const std::string tag = hit ? hit->tag() : std::string("Untagged");
    // Touching the player neither sticks, sounds nor uses up the first hit, yet the collision
    // action and the timed removal below still follow.
    if (tag != "Player") {
        const eng::AssetRef<eng::AudioClip>* clip = &HitDefault;
        if (tag == "Wood" || tag == "Enemy") {
            stickInto(&hit->transform());
            clip = &HitWood;
            if (tag == "Enemy") invoke("DestroyAfter", 5, [this] { DestroyAfter(); });
        } else if (tag == "Inflammable") {
            stickInto(hit->transform().parent());
        }
        if (hitOnce) {
            // The first contact leaves the tag alone, so target zones can still count the arrow.
            // From the second on isCountingArrow() refuses it, and a bounce scores nothing.
            gameObject().setTag("Untagged");
        } else {
            playImpact(*clip);
            hitOnce = true;
            // Comes after stickInto(), so the closing pose is the one the arrow rests in.
            endRecording();
            const eng::Vec3 p = transform().position();
            eng::log::info("{}: first contact with \"{}\" at ({:.2f}, {:.2f}, {:.2f})", name(),
                           hit ? hit->name() : std::string(), p.x, p.y, p.z);
            if (arrowTrail) arrowTrail->setEnabled(false);
            if (impactEffect)
                world().instantiate(*impactEffect.get(), transform().position(),
                                    eng::Quat(1, 0, 0, 0));
        }
    }
    if (actionOnCollision) actionOnCollision();
    invoke("DestroyAfter", DisapearTime, [this] { DestroyAfter(); });
}

// Two colliders reaching one board in step 40 make one collision; touching it again in step 41 is
// a new one. Only the latest contact is remembered, and a null object is not treated as a repeat.
bool ArrowManager::isSameCollision(const eng::GameObject* other) {
    const bool same = lastCollisionObject_.get() == other && lastCollisionStep_ == fixedSteps_;
    lastCollisionObject_.reset(const_cast<eng::GameObject*>(other));
    lastCollisionStep_ = fixedSteps_;
    return same && other;
}

void ArrowManager::stickInto(eng::Transform* holder) {
    if (rigirbody) {
        // Off at once, so the remaining fixed steps of this frame no longer move the arrow.
        rigirbody->setEnabled(false);
        world().destroy(*rigirbody);
        // With the reference empty, fixedUpdate() stops steering the arrow.
        rigirbody.reset();
    }
    if (auto* own = getComponent<eng::Collider>()) {
        own->setEnabled(false);
        world().destroy(*own);
    }
    transform().setParent(holder, true);
}

void ArrowManager::playImpact(const eng::AssetRef<eng::AudioClip>& clip) {
    if (!clip || !audioSource) return;
    // A world without a SoundManager counts as not muted.
    const SoundManager* sound = SoundManager::of(world());
    if (sound && sound->mute) return;
    audioSource->playOneShot(clip);
}

void ArrowManager::Shot() {
    if (arrowTrail) {
        arrowTrail->setEnabled(true);
        arrowTrail->clear();
    }
    // The bow adds the body only at release, so it cannot be fetched in awake().
    if (!rigirbody) rigirbody.reset(getComponent<eng::Rigidbody>());
    wind_.reset(Wind::of(world()));
    recorder_ = &ShotRecorder::of(world());
    // One pose is recorded per fixed step, so the recorder is given that step's length.
    recordedShot_ = recorder_->begin(eng::Time::fixedDeltaTime());
    if (auto* recoil = getComponent<CameraRecoil>()) recoil->Kick();
}

void ArrowManager::LightFire() {
    if (fire) fire->setActive(true);
    hasFire = true;
    // isCountingArrow() accepts this tag too, so a burning arrow still scores.
    gameObject().setTag("ArrowFire");
}

void ArrowManager::StopFire() {
    if (fire) fire->setActive(false);
    hasFire = false;
    gameObject().setTag("Arrow");
}

void ArrowManager::DestroyAfter() {
    world().destroy(gameObject());
}

void ArrowManager::describe(eng::TypeInfo<ArrowManager>& t) {
    t.field("fire", &ArrowManager::fire)
        .field("impactEffect", &ArrowManager::impactEffect)
        .field("arrowTrail", &ArrowManager::arrowTrail)
        .field("canHitPlayer", &ArrowManager::canHitPlayer)
        .field("Damage", &ArrowManager::Damage)
        .field("hasFire", &ArrowManager::hasFire)
        .field("DisapearTime", &ArrowManager::DisapearTime)
        .field("HitDefault", &ArrowManager::HitDefault)
        .field("HitMetal", &ArrowManager::HitMetal)
        .field("HitStone", &ArrowManager::HitStone)
        .field("HitWood", &ArrowManager::HitWood)
        .field("audioSource", &ArrowManager::audioSource)
        .field("mass", &ArrowManager::mass)
        .method("LightFire", &ArrowManager::LightFire)
        .method("StopFire", &ArrowManager::StopFire)
        .method("DestroyAfter", &ArrowManager::DestroyAfter);
}

}  // namespace fm
