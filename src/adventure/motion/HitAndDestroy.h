// HitAndDestroy: a breakable object that shatters when hit hard enough and may drop a reward.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/templates.h"

#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Breaks once: later hits and calls while its removal is pending do nothing.
class HitAndDestroy : public eng::Component {
public:
    /// The luck used when the run has no player profile (the profile's own default).
    static constexpr float kDefaultLuck = 0.1f;
    /// The reward appears this far above the object, so it does not start inside the pieces.
    static constexpr float kRewardHeight = 0.5f;

    eng::TemplateRef DestroyedObject;
    float forceToDestroy = 15;
    eng::TemplateRef popReward;
    float addedDropChance = 0.1f;
    std::vector<eng::AssetRef<eng::AudioClip>> hitSound;
    eng::SceneEvent OnDestroyEvent;

    /// A collision at a relative speed of at least `forceToDestroy` breaks the object.
    void onCollisionEnter(const eng::Collision& collision) override;

    /// Leaves the broken model in its place, maybe drops the reward, plays a hit sound,
    /// invokes `OnDestroyEvent` and removes the object.
    void DestroyIt();
    void setForceToDestroy(float force) { forceToDestroy = force; }
    /// Drops `popReward` with the chance the player's luck plus `addedDropChance`.
    void PopupReward();

    static void describe(eng::TypeInfo<HitAndDestroy>& t);

private:
    void playHitSound();
    float playerLuck();
};

}  // namespace fm
