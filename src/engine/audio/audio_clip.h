// AudioClip: a sound held in memory as float samples, synthesised or decoded from a file.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

/// Immutable once made; shared by every source and voice that plays it. A clip may be made
/// before its samples: its length is known, and the samples are produced the first time they
/// are asked for (a run that plays it silently never asks).
class AudioClip {
public:
    static constexpr const char* kAssetKind = "clip";
    /// Produces exactly frames × channels samples.
    using Render = std::function<std::vector<float>()>;

    /// `samples` are interleaved when `channels` is 2; values in [-1, 1].
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// A clip of `frames` frames whose samples `render` makes on first use.
    AudioClip(std::string name, int sampleRate, int channels, int frames, Render render);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Sample frames (one value per channel each).
    int frames() const { return frames_; }
    float lengthSeconds() const { return float(frames_) / float(sampleRate_); }
    /// Renders them first when the clip was made without them; safe from any thread.
    const std::vector<float>& samples() const;
    /// Whether the samples exist yet.
    bool rendered() const;
    /// Largest absolute sample value.
    float peak() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_;
    mutable Render render_;  // dropped once it has run
    mutable std::once_flag once_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> rendered_{false};
};

}  // namespace eng
