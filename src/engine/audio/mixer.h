// Mixer: sums the playing voices into one stereo float stream, through named groups, with a
// global pause. The audio thread calls render(); the game thread starts and steers voices.
#pragma once

#include "engine/audio/audio_clip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

/// A handle to one playing voice; reads as not playing once the voice ended or was reused.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never started
    bool valid() const { return generation != 0; }
};

/// How a voice starts.
struct VoiceStart {
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;  // playback speed; 2 is an octave up
    bool loop = false;
    int group = 0;  // 0 is the master group
};

class Mixer {
public:
    static constexpr int kMaxVoices = 64;
    static constexpr float kSilentDb = -80;  // at or below this a group is muted

    /// Clips longer than this are rendered on a worker when first played.
    static constexpr float kRenderOnWorkerSeconds = 3;

    explicit Mixer(int outputRate = 44100);
    /// Waits for the clips still being rendered.
    ~Mixer();

    void setOutputRate(int rate);
    int outputRate() const { return outputRate_.load(); }

    /// Starts `clip` from its first sample. When every voice is busy the oldest non-looping
    /// voice is taken over; when all loop, nothing plays and an invalid id is returned. Unless
    /// the mixer is silent, a clip made without its samples is rendered: a short one here, on
    /// the caller's thread; a long one (music, ambience) on a worker, its voice holding silent
    /// at its first frame until the samples are whole, so that neither the game's frame nor
    /// the audio thread waits for one.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceStart& start);
    void stop(VoiceId id);
    void stopAll();
    bool isPlaying(VoiceId id) const;
    /// Gains reached smoothly over the next rendered block, so moving sources do not click.
    void setGains(VoiceId id, float left, float right);
    void setLoop(VoiceId id, bool loop);
    /// Seconds played of the voice's clip, or 0 when it is not playing.
    float playbackSeconds(VoiceId id) const;
    int playingCount() const;

    /// A new group with its volume at 0 dB; returns the existing one when the name is known.
    int addGroup(const std::string& name);
    /// The group's index, or -1.
    int findGroup(const std::string& name) const;
    void setGroupVolumeDb(int group, float db);
    float groupVolumeDb(int group) const;

    /// While paused the output is silent and no voice advances; voices started meanwhile wait.
    void setPaused(bool paused);
    bool paused() const { return paused_.load(); }

    /// A silent mixer's output is never heard (a device with nowhere to send it): voices are
    /// moved on by advance() instead of render(), and no clip's samples are asked for.
    void setSilent(bool silent) { silent_ = silent; }
    bool silent() const { return silent_.load(); }

    /// Writes `frames` interleaved stereo frames (overwrites `out`).
    void render(float* out, int frames);
    /// Moves every voice on by `frames` exactly as render() would, without reading a sample.
    void advance(int frames);
    /// Stereo frames produced by render() or passed over by advance() so far.
    std::uint64_t framesRendered() const { return framesRendered_.load(); }

    /// Lets go of the samples of every long clip played here (music, ambience: longer than
    /// kRenderOnWorkerSeconds) that no voice holds now and that can make them again, so that
    /// the loops a scene left behind do not keep their memory for the rest of the run; a clip
    /// played again is made again (from the clip cache folder, cheaply). Short clips keep
    /// theirs. For the game thread at a scene change, never per frame. Returns how many clips
    /// let go of their samples.
    int releaseIdleClips();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame
        float pitch = 1;
        float left = 1, right = 1;              // gains applied at the end of the last block
        float targetLeft = 1, targetRight = 1;  // gains asked for
        bool loop = false;
        bool active = false;
        int group = 0;
        std::uint32_t generation = 0;
        std::uint64_t startSerial = 0;
    };
    struct Group {
        std::string name;
        float db = 0;
        float linear = 1;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    int pickFreeVoice() const;
    void mixVoice(Voice& v, float* out, int frames);
    /// Moves the voice on by one output frame; false when it has just ended.
    static bool stepVoice(Voice& v, int length);

    /// Renders the clip's samples now or on a worker, by its length.
    void prepare(const std::shared_ptr<const AudioClip>& clip);
    /// Whether the clip counts as long: made on a worker, and let go of when idle.
    static bool isLong(const AudioClip& clip) {
        return clip.lengthSeconds() > kRenderOnWorkerSeconds;
    }

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::vector<Group> groups_;
    std::atomic<int> outputRate_;
    std::atomic<bool> paused_{false};
    std::atomic<bool> silent_{false};
    std::atomic<std::uint64_t> framesRendered_{0};
    std::uint64_t nextSerial_ = 1;
    std::mutex workersMutex_;                                // guards workers_ and longClips_
    std::vector<std::weak_ptr<const AudioClip>> longClips_;  // remakeable, played at least once
    std::vector<std::future<void>> workers_;  // last: waited for before the rest goes
};

/// 10^(dB/20), with kSilentDb and below giving 0.
float decibelsToGain(float db);

}  // namespace eng
