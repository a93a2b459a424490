/*
 * Runs the per-frame side of audio. Sources and listeners register as they are enabled, and
 * endFrame() takes the pose of the last listener, updates the gains of sources and point sounds
 * from it, then pumps the device. Sounds started between frames use the pose of the latest
 * endFrame().
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

AudioSystem::AudioSystem(std::shared_ptr<Mixer> mixer, std::shared_ptr<AudioDevice> device)
    : mixer_(std::move(mixer)), device_(std::move(device)) {
    sources_.reserve(128);
    listeners_.reserve(4);
}

AudioSystem::~AudioSystem() {
    // AudioMixer assets share the mixer, so it can outlive this object; its voices have to be
    // stopped explicitly.
    mixer_->stopAll();
}

void AudioSystem::playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position,
                                  float volume) {
    const Spatial placed{1, 1, 500, Rolloff::Logarithmic};
    StereoGain g = spatialGain(placed, volume, position, pose_);
    VoiceId id = mixer_->play(std::move(clip), {g.left, g.right, 1, false, 0});
    // A sound that got no voice uses up no slot, so it does not push out the handle of an earlier
    // one.
    if (!id.valid()) return;
    points_[nextPoint_] = {id, position, volume};
    nextPoint_ = (nextPoint_ + 1) % kPointVoices;
}

void AudioSystem::followListener() {
    if (listeners_.empty()) {
        pose_ = {};
        return;
    }
    const Transform& t = listeners_.back()->transform();
    pose_ = {t.position(), t.right()};
}

void AudioSystem::endFrame() {
    // The order matters: the pose feeds the gains, and a device that mixes inside pump() must find
    // them already set. Idle clips are released last, after pump() has had its chance to end
    // voices.
    followListener();
    for (AudioSource* s : sources_)
        s->refreshVoices(pose_);
    const Spatial placed{1, 1, 500, Rolloff::Logarithmic};
    for (PointVoice& p : points_) {
        if (!p.voice.valid()) continue;
        StereoGain g = spatialGain(placed, p.volume, p.position, pose_);
        mixer_->setGains(p.voice, g.left, g.right);
    }
    device_->pump(Time::unscaledDeltaTime());
    if (releaseDue_) {
        releaseDue_ = false;
        mixer_->releaseIdleClips();
    }
}

void AudioSystem::addSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::addListener(AudioListener& listener) {
    // Removing first moves a listener that is added again to the back, where it is heard: adding A
    // to [A, B] gives [B, A].
    removeListener(listener);
    listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void playClipAtPoint(World& world, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                     float volume) {
    if (auto* audio = world.subsystem<AudioSystem>())
        audio->playClipAtPoint(clip, position, volume);
}

}  // namespace eng
