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
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace eng
