// AudioWorld: a TestWorld with the audio subsystem on a null device whose mix is recorded.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/scene/assets.h"
#include "test_world.h"

#include <memory>
#include <vector>

namespace eng::test {

/// A clip holding one constant value, so that mixed levels can be read off directly.
inline AssetRef<AudioClip> constantClip(const char* name, float level, float seconds) {
    int frames = int(seconds * 44100);
    return {name, std::make_shared<AudioClip>(name, 44100, 1, std::vector<float>(frames, level))};
}

class AudioWorld {
public:
    AudioWorld() : tw_(registerAudioTypes), mixer_(std::make_shared<Mixer>()) {
        device_ = std::make_shared<NullAudioDevice>(mixer_);
        device_->setSink([this](const float* stereo, int frames) {
            mix_.insert(mix_.end(), stereo, stereo + 2 * frames);
        });
        audio_ = &setupAudio(tw_.world(), mixer_, device_);
    }

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    AudioSystem& audio() { return *audio_; }
    Mixer& mixer() { return *mixer_; }

    /// Runs n frames and keeps only what they mixed.
    void step(int frames = 1) {
        mix_.clear();
        tw_.step(frames);
    }
    /// Mean of one channel (0 left, 1 right) over the last half of what the last step mixed,
    /// past any gain ramp.
    float level(int channel = 0) const {
        std::size_t frames = mix_.size() / 2, from = frames / 2;
        if (frames == 0) return 0;
        double sum = 0;
        for (std::size_t i = from; i < frames; ++i)
            sum += mix_[2 * i + channel];
        return float(sum / double(frames - from));
    }
    float peak() const {
        float p = 0;
        for (float s : mix_)
            p = std::max(p, std::abs(s));
        return p;
    }

private:
    std::vector<float> mix_;  // first: the World's shutdown still mixes one last frame
    TestWorld tw_;
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<NullAudioDevice> device_;
    AudioSystem* audio_ = nullptr;
};

}  // namespace eng::test
