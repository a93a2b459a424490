/*
 * Starts, stops and fades a scene's music. `start` and `UpdateFromChange` both end in
 * `UpdateSound`, which reads the music switch from the sound manager and either stops the source
 * at once or calls `StartGameMusic`. The fades run as sequences on this component.
 */
#include "world/PlaySoundController.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "world/FadeMixerGroup.h"
#include "world/SoundManager.h"

namespace fm {

void PlaySoundController::start() {
    if (!_audioSource) _audioSource.reset(getComponent<eng::AudioSource>());
    UpdateSound();
}

void PlaySoundController::UpdateFromChange(const std::optional<std::string>&) {
    UpdateSound();
}

// Without a sound manager the music plays as if the switch were off.
void PlaySoundController::UpdateSound() {
    SoundManager* sound = SoundManager::of(world());
    if (sound && sound->muteMusic) {
        if (eng::AudioSource* src = _audioSource.get()) src->stop();
        return;
    }
    StartGameMusic();
}

void PlaySoundController::StartGameMusic() {
    // A pause flag left set would hold the new fade at its first level. The flag belongs to the
    // World, so clearing it also releases other fades.
    FadeMixerGroup::SetPaused(world(), false);
    if (eng::AudioSource* src = _audioSource.get()) src->play();
    // Must come before `startSequence`, or it would stop the new fade too; two fades at once would
    // write the same parameter in turn.
    stopAllSequences();
    startSequence(FadeMixerGroup::StartFade(world(), _audioMixer, eng::AudioMixer::kVolume,
                                            FadeInDuration, 1));
}

void PlaySoundController::StopGameMusic() {
    FadeMixerGroup::SetPaused(world(), false);
    stopAllSequences();
    // -80 is below the lowest gain; the fade's clamp turns it into a fade to -80 dB.
    startSequence(FadeMixerGroup::StartFade(world(), _audioMixer, eng::AudioMixer::kVolume,
                                            FadeOutDuration, -80));
}

void PlaySoundController::describe(eng::TypeInfo<PlaySoundController>& t) {
    t.field("_audioSource", &PlaySoundController::_audioSource)
        .field("_audioMixer", &PlaySoundController::_audioMixer)
        .field("FadeInDuration", &PlaySoundController::FadeInDuration)
        .field("FadeOutDuration", &PlaySoundController::FadeOutDuration)
        .method("StartGameMusic", &PlaySoundController::StartGameMusic)
        .method("StopGameMusic", &PlaySoundController::StopGameMusic);
}

}  // namespace fm
