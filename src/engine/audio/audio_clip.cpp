#include "engine/audio/audio_clip.h"

#include "base/assert.h"

#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(std::move(samples)) {
    FM_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
    FM_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    frames_ = int(samples_.size()) / channels_;
    std::call_once(once_, [] {});
    rendered_ = true;
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames, Render render)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      render_(std::move(render)) {
    FM_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
    FM_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    FM_ASSERT(frames_ >= 0 && render_, "a clip rendered later needs a length and a renderer");
}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(once_, [this] {
        samples_ = render_();
        render_ = nullptr;
        FM_ASSERT(samples_.size() == std::size_t(frames_) * std::size_t(channels_),
                  "a clip's renderer made a different number of samples than it promised");
        rendered_ = true;
    });
    return samples_;
}

bool AudioClip::rendered() const {
    return rendered_.load();
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples())
        p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace eng
