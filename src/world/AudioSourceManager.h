// AudioSourceManager: the player's fixed voice clips, played from scene and animation events.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The voices do not read the sound switch: when sound is off the paused listener silences
/// them.
class AudioSourceManager : public eng::Component {
public:
    eng::AssetRef<eng::AudioClip> playerHit;
    eng::AssetRef<eng::AudioClip> playerAttack1;
    eng::AssetRef<eng::AudioClip> playerAttack2;
    eng::AssetRef<eng::AudioClip> playerDies;
    eng::AssetRef<eng::AudioClip> playerFoundSecret;
    /// The object's own source, taken when the scene starts.
    eng::Ref<eng::AudioSource> playerAudioSource;

    void start() override;

    /// Plays the player source's own clip.
    void PlayAmbientMusic();
    /// Each plays its clip once at this object's position, when the clip is set.
    void PlayPlayerHit() { playAtHere(playerHit); }
    void PlayPlayerAttack1() { playAtHere(playerAttack1); }
    void PlayPlayerAttack2() { playAtHere(playerAttack2); }
    void PlayPlayerDies() { playAtHere(playerDies); }
    void PlayPlayerFoundSecret() { playAtHere(playerFoundSecret); }

    static void describe(eng::TypeInfo<AudioSourceManager>& t);

private:
    void playAtHere(const eng::AssetRef<eng::AudioClip>& clip);
};

}  // namespace fm
