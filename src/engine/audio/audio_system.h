// AudioSystem: the subsystem that owns the mixer and the output device, follows the listener
// and keeps every playing source's gains in step with where things are.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/spatial.h"
#include "engine/scene/subsystem.h"

#include <array>
#include <memory>
#include <vector>

namespace eng {

class AudioSource;
class AudioListener;
class World;

class AudioSystem final : public Subsystem {
public:
    AudioSystem(std::shared_ptr<Mixer> mixer, std::shared_ptr<AudioDevice> device);
    ~AudioSystem() override;

    Mixer& mixer() { return *mixer_; }
    AudioDevice& device() { return *device_; }

    /// The global listener pause: silences every source and one-shot, music included, until
    /// lifted; paused sounds resume where they were.
    void setListenerPaused(bool paused) { mixer_->setPaused(paused); }
    bool listenerPaused() const { return mixer_->paused(); }

    /// Plays `clip` once at a fixed world position, fully placed in 3D (the volume at one
    /// unit or closer is `volume`).
    void playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);

    /// The pose heard from: the most recently enabled listener, else the origin facing +Z.
    const ListenerPose& listenerPose() const { return pose_; }

    /// Phase 9: reads the listener, recomputes source gains, lets a thread-less device render;
    /// in a frame that unloaded a scene, then lets go of the loops no voice plays any more
    /// (the next scene has started its own by then).
    void endFrame() override;
    void sceneUnloading(Scene&) override { releaseDue_ = true; }

    // ---- used by AudioSource and AudioListener as they are enabled and disabled ----
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

private:
    struct PointVoice {
        VoiceId voice;
        Vec3 position{0, 0, 0};
        float volume = 1;
    };
    static constexpr int kPointVoices = 32;

    void followListener();

    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;      // enabled sources; each removes itself on disable
    std::vector<AudioListener*> listeners_;  // likewise; the last one is heard from
    std::array<PointVoice, kPointVoices> points_{};
    int nextPoint_ = 0;
    ListenerPose pose_;
    bool releaseDue_ = false;  // a scene was unloaded since the last endFrame
};

/// The World's AudioSystem plays `clip` at `position`; without one (data checks, plain scene
/// tests) nothing happens.
void playClipAtPoint(World& world, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                     float volume = 1);

}  // namespace eng
