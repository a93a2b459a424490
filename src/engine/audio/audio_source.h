// AudioSource: plays clips from an object: one main clip (looping or not) plus one-shots
// over it, in 2D or placed at the object's position, through an optional mixer group.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/mixer.h"
#include "engine/audio/spatial.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <array>

namespace eng {

class AudioSystem;

/// Without an AudioSystem in the World (data checks, plain scene tests) every call is a
/// no-op and isPlaying() reads false.
class AudioSource final : public Component {
public:
    AssetRef<AudioClip> clip;
    AssetRef<AudioMixer> outputAudioMixerGroup;
    float volume = 1;
    float pitch = 1;  // playback speed, taken when a clip starts
    bool loop = false;
    bool mute = false;
    /// Plays the clip each time the source is enabled.
    bool playOnAwake = true;
    float spatialBlend = 0;  // 0: 2D, 1: 3D
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloffMode = Rolloff::Logarithmic;

    static void describe(TypeInfo<AudioSource>& t);

    /// Plays the clip from its start, cutting what the main clip was playing.
    void play();
    /// Stops the main clip and every one-shot.
    void stop();
    /// The main clip or a one-shot is sounding (also while the listener is paused).
    bool isPlaying() const;
    /// Plays `oneShot` once over whatever is playing, at volume × volumeScale.
    void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    /// Seconds played of the main clip.
    float time() const;
    /// Sets the clip the next play() uses; a playing clip goes on until stopped.
    void setClip(const AssetRef<AudioClip>& c) { clip = c; }
    const std::string& clipName() const { return clip.name; }

    void onEnable() override;
    void onDisable() override;

    /// Called by the AudioSystem each frame: volume, loop and position into the mixer.
    void refreshVoices(const ListenerPose& listener);

private:
    struct OneShot {
        VoiceId voice;
        float scale = 1;
    };
    static constexpr int kOneShots = 8;

    StereoGain gainFor(float scale, const ListenerPose& listener) const;
    const ListenerPose& pose() const;
    int group() const;

    AudioSystem* system_ = nullptr;
    VoiceId main_;
    std::array<OneShot, kOneShots> oneShots_{};
    int nextOneShot_ = 0;
};

}  // namespace eng
