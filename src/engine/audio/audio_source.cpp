/*
 * Turns a source's fields into mixer voices and keeps their handles. onEnable() finds the
 * AudioSystem and registers with it; play() and playOneShot() then start voices with gains worked
 * out from the current listener pose. After that the AudioSystem calls refreshVoices() each frame,
 * which recomputes the gains, so changes to volume, mute or position reach sounds already playing.
 * onDisable() stops the voices before it unregisters.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("rolloffMode", &AudioSource::rolloffMode, {"Logarithmic", "Linear"})
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    system_ = world().subsystem<AudioSystem>();
    if (!system_) return;
    system_->addSource(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    if (system_) system_->removeSource(*this);
}

// Needs system_ to be set; play() and playOneShot() check that before they ask for the pose.
const ListenerPose& AudioSource::pose() const {
    return system_->listenerPose();
}

int AudioSource::group() const {
    // Group 0 is the output of sources that name no mixer.
    return outputAudioMixerGroup ? outputAudioMixerGroup->group() : 0;
}

StereoGain AudioSource::gainFor(float scale, const ListenerPose& listener) const {
    const Spatial s{spatialBlend, minDistance, maxDistance, rolloffMode};
    // Mute only brings the volume to zero, so a muted voice plays on and is heard from its current
    // position once unmuted. Otherwise the two factors multiply: volume 0.5 with scale 0.5 gives
    // 0.25 before distance counts.
    return spatialGain(s, mute ? 0 : volume * scale, transform().position(), listener);
}

void AudioSource::play() {
    if (!system_ || !isActiveAndEnabled()) return;
    Mixer& mixer = system_->mixer();
    mixer.stop(main_);
    StereoGain g = gainFor(1, pose());
    // Pitch and group are handed over only here, so changing them affects the next play(), whereas
    // volume and loop are refreshed while the voice sounds.
    main_ = mixer.play(clip.asset, {g.left, g.right, pitch, loop, group()});
}

void AudioSource::stop() {
    if (!system_) return;
    Mixer& mixer = system_->mixer();
    mixer.stop(main_);
    main_ = {};
    for (OneShot& o : oneShots_) {
        mixer.stop(o.voice);
        o.voice = {};
    }
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    const Mixer& mixer = system_->mixer();
    if (mixer.isPlaying(main_)) return true;
    for (const OneShot& o : oneShots_)
        if (mixer.isPlaying(o.voice)) return true;
    return false;
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    playOneShot(oneShot.asset, volumeScale);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!system_ || !isActiveAndEnabled()) return;
    StereoGain g = gainFor(volumeScale, pose());
    // The oldest one-shot of this source keeps sounding; only its handle is reused.
    OneShot& slot = oneShots_[nextOneShot_];
    // The slots form a ring: after index 7 comes 0, so the ninth one-shot takes the first one's
    // slot. The scale is stored with the handle because refreshVoices() needs it to recompute the
    // gain.
    nextOneShot_ = (nextOneShot_ + 1) % kOneShots;
    slot = {system_->mixer().play(std::move(oneShot), {g.left, g.right, pitch, false, group()}),
            volumeScale};
}

float AudioSource::time() const {
    return system_ ? system_->mixer().playbackSeconds(main_) : 0;
}

void AudioSource::refreshVoices(const ListenerPose& listener) {
    // No null check is needed: the AudioSystem calls this for registered sources, and registering
    // requires system_.
    Mixer& mixer = system_->mixer();
    if (main_.valid()) {
        StereoGain g = gainFor(1, listener);
        mixer.setGains(main_, g.left, g.right);
        mixer.setLoop(main_, loop);
    }
    for (OneShot& o : oneShots_) {
        if (!o.voice.valid()) continue;
        StereoGain g = gainFor(o.scale, listener);
        mixer.setGains(o.voice, g.left, g.right);
    }
}

}  // namespace eng
