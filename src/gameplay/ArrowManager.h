// ArrowManager: a nocked or flying arrow: it flies nose first, sticks into wood and enemies,
// plays its impact once, runs its collision action and removes itself after a while.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <cstdint>
#include <functional>

namespace eng {
template <class T>
class TypeInfo;
class AudioSource;
class Rigidbody;
class TrailRenderer;
}  // namespace eng

namespace fm {

class ShotRecorder;
class Wind;

class ArrowManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> fire;
    eng::TemplateRef impactEffect;
    eng::Ref<eng::TrailRenderer> arrowTrail;
    bool canHitPlayer = false;
    float Damage = 10;
    bool hasFire = false;
    float DisapearTime = 20;
    eng::AssetRef<eng::AudioClip> HitDefault, HitMetal, HitStone, HitWood;
    bool hitOnce = false;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::Rigidbody> rigirbody;
    std::function<void()> actionOnCollision;
    /// Mass of the body the bow adds at release.
    float mass = 0.05f;

    /// Hides the trail and takes the damage of the equipped arrows (10 when none is).
    void awake() override;
    /// Keeps the nose along the velocity until the first collision, lets the level's wind push
    /// it and records its flight for the replay.
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const eng::Collision& collision) override;

    /// Called by the bow at release, once the body exists.
    void Shot();
    void LightFire();
    void StopFire();
    void SetActionOnCollision(std::function<void()> action) {
        actionOnCollision = std::move(action);
    }
    void DestroyAfter();

    static void describe(eng::TypeInfo<ArrowManager>& t);

private:
    /// Removes the body and the root collider and hangs the arrow under `holder`.
    void stickInto(eng::Transform* holder);
    void playImpact(const eng::AssetRef<eng::AudioClip>& clip);
    /// Several colliders of the arrow touching one object in one step are one collision.
    bool isSameCollision(const eng::GameObject* other);
    void endRecording();

    std::uint64_t fixedSteps_ = 0;
    std::uint64_t lastCollisionStep_ = 0;
    eng::Ref<eng::GameObject> lastCollisionObject_;
    eng::Ref<Wind> wind_;
    int recordedShot_ = 0;
    // Kept from the shot: looking a subsystem up each step costs every arrow in flight a
    // search of the world's subsystems, and the recorder lasts as long as the world.
    ShotRecorder* recorder_ = nullptr;
};

}  // namespace fm
