// AudioClip: a sound held in memory as float samples, synthesised or decoded from a file.
#pragma once

#include <string>
#include <vector>

namespace eng {

/// Immutable once made; shared by every source and voice that plays it.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "clip";

    /// `samples` are interleaved when `channels` is 2; values in [-1, 1].
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Sample frames (one value per channel each).
    int frames() const { return frames_; }
    float lengthSeconds() const { return float(frames_) / float(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }
    /// Largest absolute sample value.
    float peak() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_;
    std::vector<float> samples_;
};

}  // namespace eng
