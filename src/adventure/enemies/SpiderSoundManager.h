// SpiderSoundManager: a state behaviour of the spider's animation state machine that plays a
// clip on the enemy's voice when its state is entered.
#pragma once

#include "engine/animation/state_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class AnimationSystem;
class Transform;
}  // namespace eng

namespace fm {

class SpiderSoundManager final : public eng::StateBehaviour {
public:
    eng::AssetRef<eng::AudioClip> audioClip;
    /// Base name of the enemy objects, for state machines that carry an "InstanceId".
    std::string enemyName;
    eng::Ref<eng::Transform> enemy;

    SpiderSoundManager(std::string clipName, std::string enemyName);

    /// Finds the enemy on the first entry, then has it play the clip.
    void onStateEnter(eng::Animator& animator, const std::string& state, int layer) override;

    /// Registers the spider's behaviours ("SpiderSoundAttack", "SpiderSoundHit",
    /// "SpiderSoundDie", "SpiderSoundTaunt") with the animation subsystem.
    static void registerSpiderSounds(eng::AnimationSystem& animation);

private:
    bool findEnemy(eng::Animator& animator);
    bool clipTried_ = false;
};

}  // namespace fm
