// SoundManager: the game's audio service: one source for interface sounds and jingles, and
// the sound and music switches every other sound maker reads first.
#pragma once

#include "base/maths.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class AudioSystem;
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class SaverManager;

/// Lives on the managers object for the whole run. The sound switch is kept under "AudioMute"
/// and also pauses the engine's listener, which silences every sound and the music at once.
class SoundManager : public eng::Component {
public:
    bool mute = false;
    bool muteMusic = false;
    eng::AssetRef<eng::AudioClip> menuClick;
    eng::AssetRef<eng::AudioClip> winJingle;
    eng::AssetRef<eng::AudioClip> loseJingle;
    /// Plays every clip of this component; the object's own source when left unset.
    eng::Ref<eng::AudioSource> audioSource;

    /// The sound manager of the run's registry, or nullptr.
    static SoundManager* of(eng::World& world);

    /// Restores the sound switch from "AudioMute" (applying the listener pause) and takes the
    /// object's own source.
    void start() override;

    /// Unless muted: the clip becomes the source's clip and plays from its start.
    void playAudioClip(const eng::AssetRef<eng::AudioClip>& clip);
    /// Unless muted: plays the clip once over whatever the source plays.
    void playAudioClipOneShot(const eng::AssetRef<eng::AudioClip>& clip);
    /// Unless muted: plays the clip once at full volume from `position`. Always logs the call.
    void playAudioClipOneShot(const eng::AssetRef<eng::AudioClip>& clip, eng::Vec3 position);
    void playMenuClick() { playAudioClip(menuClick); }
    void playWinJingle() { playAudioClip(winJingle); }
    void playLooseJingle() { playAudioClip(loseJingle); }

    /// Sets the switch, pauses (true) or resumes (false) the listener, saves "AudioMute".
    void setMuteSounds(bool mute_p);
    /// Set the switch and save it, leaving the listener as it is.
    void MuteSounds();
    void UnmuteSounds();
    /// Sets the music switch and saves "MusicMute"; the listener pause is re-applied from the
    /// sound switch, not from `mute_p`.
    void setMuteMusic(bool mute_p);
    void MuteMusic();
    void UnmuteMusic();

    static void describe(eng::TypeInfo<SoundManager>& t);

private:
    SaverManager* saver() const;
    void applyListenerPause();
    void saveBool(const char* key, bool value);
    eng::AudioSource* source();
    /// Looked up on first use: clips play at points on every hit.
    eng::AudioSystem* audio();

    eng::AudioSystem* audio_ = nullptr;
};

}  // namespace fm
