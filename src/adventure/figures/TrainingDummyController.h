// TrainingDummyController: drives a practice dummy that walks its way points, reacts to hits by
// turning or making an attack gesture, and can die.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"

namespace eng {
class Animator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class WayPoints;

/// Alive until Die(); a dead dummy ignores hits and further deaths. Without a WayPoints it
/// stands still but still reacts and dies.
class TrainingDummyController : public eng::Component {
public:
    /// Trigger "Turn", trigger "Attack", bool "Dead"; the object's own when unset.
    eng::Ref<eng::Animator> animator;
    bool autoAnim = true;
    /// Invoked once, when the dummy dies.
    eng::SceneEvent OnDieEvent;
    eng::AssetRef<eng::AudioClip> mechanicSound1;
    eng::AssetRef<eng::AudioClip> mechanicSound2;
    /// The dummy's way-point mover; the object's own when unset.
    eng::Ref<WayPoints> wayPoint;
    bool isDead = false;

    /// Takes the own animator and mover, and starts the walk when autoAnim is set.
    void start() override;

    /// Turns or attacks, even odds; ignored once dead.
    void HitReact();
    void Turn();
    void Attack();
    /// Plays "Dead", invokes OnDieEvent and stops the walk; once only.
    void Die();
    /// Kept for the animation timing; the dummy makes no sound of its own.
    void PlaySound() {}
    bool getIsDead() const { return isDead; }

    static void describe(eng::TypeInfo<TrainingDummyController>& t);

private:
    void trigger(const char* name);
};

}  // namespace fm
