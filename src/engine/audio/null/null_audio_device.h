// NullAudioDevice: no sound output; renders the mix on the game thread, frame by frame.
#pragma once

#include "engine/audio/audio_device.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

/// Used headless and in tests. The mix is computed as a real device would pull it (so voices
/// end and loops wrap on time) and handed to an optional sink. Without a sink nothing would hear
/// it, so the mixer is silent: voices move on just the same, and no clip is rendered for them.
class NullAudioDevice final : public AudioDevice {
public:
    /// Receives each rendered block: interleaved stereo, `frames` frames.
    using Sink = std::function<void(const float* stereo, int frames)>;

    NullAudioDevice(std::shared_ptr<Mixer> mixer, int sampleRate = 44100);

    int sampleRate() const override { return sampleRate_; }
    void pump(float seconds) override;
    std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path,
                                        std::string& error) override;
    /// An empty sink makes the mixer silent again.
    void setSink(Sink sink);

private:
    static constexpr int kBlockFrames = 512;
    std::shared_ptr<Mixer> mixer_;
    int sampleRate_;
    double elapsed_ = 0;         // seconds pumped so far
    std::int64_t rendered_ = 0;  // frames rendered so far; rounding the total keeps no drift
    std::vector<float> block_;
    Sink sink_;
};

}  // namespace eng
