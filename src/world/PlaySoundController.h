// PlaySoundController: a scene's background music, faded in and out through its mixer group.
#pragma once

#include "core/IObserver.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Follows the sound manager's music switch: stops the music when it is set, otherwise plays
/// it from the start with a fade in.
class PlaySoundController : public eng::Component, public IObserver {
public:
    /// The music's source; the object's own when unset.
    eng::Ref<eng::AudioSource> _audioSource;
    /// The mixer group whose exposed "Volume" (dB) is the music volume.
    eng::AssetRef<eng::AudioMixer> _audioMixer;
    float FadeInDuration = 5;
    float FadeOutDuration = 2;

    void start() override;
    /// Re-applies the music switch.
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    /// Plays from the start and fades the group up to 0 dB, replacing any running fade.
    void StartGameMusic();
    /// Fades the group down to -80 dB, replacing any running fade; the source keeps playing.
    void StopGameMusic();

    static void describe(eng::TypeInfo<PlaySoundController>& t);

private:
    void UpdateSound();
};

}  // namespace fm
