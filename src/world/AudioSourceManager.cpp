/*
 * Plays the player's voices as one-shots at this object's position, and the ambient music through
 * the object's own source. The header's voice methods each pass one clip to `playAtHere`, while
 * `PlayAmbientMusic` goes through the source that `start` looks up.
 */
#include "world/AudioSourceManager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace fm {

void AudioSourceManager::start() {
    playerAudioSource.reset(getComponent<eng::AudioSource>());
}

void AudioSourceManager::PlayAmbientMusic() {
    if (eng::AudioSource* src = playerAudioSource.get()) src->play();
}

// An unset clip or a world without an audio system plays nothing. The voices never touch
// `playerAudioSource`, so they leave its music running.
void AudioSourceManager::playAtHere(const eng::AssetRef<eng::AudioClip>& clip) {
    if (!clip) return;
    if (auto* system = world().subsystem<eng::AudioSystem>())
        system->playClipAtPoint(clip.asset, transform().position(), 1);
}

// `playerAudioSource` is left out of the described fields because `start` fills it.
void AudioSourceManager::describe(eng::TypeInfo<AudioSourceManager>& t) {
    t.field("playerHit", &AudioSourceManager::playerHit)
        .field("playerAttack1", &AudioSourceManager::playerAttack1)
        .field("playerAttack2", &AudioSourceManager::playerAttack2)
        .field("playerDies", &AudioSourceManager::playerDies)
        .field("playerFoundSecret", &AudioSourceManager::playerFoundSecret)
        .method("PlayAmbientMusic", &AudioSourceManager::PlayAmbientMusic)
        .method("PlayPlayerHit", &AudioSourceManager::PlayPlayerHit)
        .method("PlayPlayerAttack1", &AudioSourceManager::PlayPlayerAttack1)
        .method("PlayPlayerAttack2", &AudioSourceManager::PlayPlayerAttack2)
        .method("PlayPlayerDies", &AudioSourceManager::PlayPlayerDies)
        .method("PlayPlayerFoundSecret", &AudioSourceManager::PlayPlayerFoundSecret);
}

}  // namespace fm
