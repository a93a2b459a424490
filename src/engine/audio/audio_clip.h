// AudioClip: a sound held in memory as 16-bit samples, synthesised or decoded from a file.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

/// Immutable once made; shared by every source and voice that plays it. A clip may be made
/// before its samples: its length is known, and the samples are produced the first time they
/// are asked for (a run that plays it silently never asks). Such a clip may also let go of
/// them while nothing plays it, and makes them again when next asked.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "clip";
    /// Produces exactly frames × channels samples: values in [-1, 1], or stored samples.
    using Render = std::function<std::vector<float>()>;
    using RenderStored = std::function<std::vector<std::int16_t>()>;
    /// A stored sample times this is its value in [-1, 1].
    static constexpr float kSampleScale = 1.0f / 32768.0f;
    /// The stored sample for a value in [-1, 1] (clamped to it).
    static std::int16_t toStored(float value);

    /// `samples` are interleaved when `channels` is 2; values in [-1, 1].
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// A clip of `frames` frames whose samples `render` makes on first use.
    AudioClip(std::string name, int sampleRate, int channels, int frames, Render render);
    /// The same, from a renderer that makes the stored samples itself (a long loop then never
    /// has its float values in memory whole).
    AudioClip(std::string name, int sampleRate, int channels, int frames, RenderStored render);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Sample frames (one value per channel each).
    int frames() const { return frames_; }
    float lengthSeconds() const { return float(frames_) / float(sampleRate_); }
    /// The stored samples, interleaved (scale them by kSampleScale). Renders them first when
    /// the clip was made without them; safe from any thread. Held at 16 bits, a long loop
    /// (music, ambience) takes half the memory floats would.
    const std::vector<std::int16_t>& samples() const;
    /// Sample `i` of samples() in [-1, 1].
    float sample(std::size_t i) const { return float(samples()[i]) * kSampleScale; }
    /// All of them in [-1, 1]; a copy, for checks and tools.
    std::vector<float> floatSamples() const;
    /// Whether the samples exist now.
    bool rendered() const;
    /// Whether the clip was made with a renderer, and so can make its samples again.
    bool remakeable() const { return bool(render_); }
    /// A remakeable clip's samples, handed over so that the caller frees them where it likes
    /// (outside a lock); the next samples() makes them afresh. Empty when there are none to
    /// hand, or another thread is making them just now. Nothing may read this clip's samples
    /// meanwhile: Mixer::releaseIdleClips() makes sure no voice holds the clip.
    std::vector<std::int16_t> takeSamples() const;
    /// Largest absolute sample value.
    float peak() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_;
    RenderStored render_;             // kept, for making the samples again after takeSamples()
    mutable std::mutex renderMutex_;  // held while the samples are made or taken
    mutable std::vector<std::int16_t> samples_;
    mutable std::atomic<bool> rendered_{false};  // set once samples_ is whole
};

}  // namespace eng
