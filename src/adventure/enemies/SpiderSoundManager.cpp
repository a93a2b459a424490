/*
 * Plays a sound when an animation state is entered: it resolves the enemy, loads the clip if
 * needed and hands it to EnemyIA::playAudio, which respects muting. The enemy and the clip are
 * kept after the first success, so later entries go straight to playing.
 */
#include "adventure/enemies/SpiderSoundManager.h"

#include "adventure/enemies/EnemyIA.h"
#include "base/log.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/scene/world.h"

#include <utility>

namespace fm {

SpiderSoundManager::SpiderSoundManager(std::string clipName, std::string enemyName_p)
    : enemyName(std::move(enemyName_p)) {
    audioClip.name = std::move(clipName);
}

void SpiderSoundManager::onStateEnter(eng::Animator& animator, const std::string&, int) {
    if (!enemy && !findEnemy(animator)) return;
    if (!audioClip && !clipTried_ && !audioClip.name.empty()) {
        // Clips are loaded on the first entry: the behaviour is made before any World asset.
        clipTried_ = true;
        std::string error;
        audioClip.asset = animator.world().assets().load<eng::AudioClip>(audioClip.name, error);
        if (!audioClip)
            eng::log::warn("SpiderSoundManager: clip \"{}\": {}", audioClip.name, error);
    }
    if (!audioClip) return;
    if (auto* enemyIA = enemy->gameObject().getComponent<EnemyIA>()) enemyIA->playAudio(audioClip);
}

// An "InstanceId" of -1 means the animator's own object is the enemy. Otherwise the name is built
// from both parts: "Spider" and 7 look for "Spider7". If none is found, enemy stays empty and the
// next entry searches again.
bool SpiderSoundManager::findEnemy(eng::Animator& animator) {
    const int id = animator.getInteger("InstanceId");
    if (id == -1) {
        enemy.reset(&animator.transform());
        return true;
    }
    eng::GameObject* named = animator.world().find(enemyName + std::to_string(id));
    if (named) enemy.reset(&named->transform());
    return named != nullptr;
}

void SpiderSoundManager::registerSpiderSounds(eng::AnimationSystem& animation) {
    static const std::pair<const char*, const char*> sounds[] = {
        {"SpiderSoundAttack", "spiderAttack"},
        {"SpiderSoundHit", "spiderHit"},
        {"SpiderSoundDie", "spiderDie"},
        {"SpiderSoundTaunt", "spiderTaunt"}};
    for (const auto& [behaviour, clip] : sounds) {
        const std::string clipName = clip;
        // The factory captures its own copy of the clip name and makes a new behaviour per call,
        // so the stored enemy is not shared between them.
        animation.registerBehaviour(behaviour, [clipName] {
            return std::make_unique<SpiderSoundManager>(clipName, "Spider");
        });
    }
}

}  // namespace fm
