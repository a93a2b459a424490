/*
 * Keeps a clip's sound as 16-bit samples, either converted at construction or rendered on first
 * use. samples() is the way in for readers, floatSamples and peak included, and renders if needed;
 * takeSamples empties a clip that can be rendered again. rendered_ says whether samples_ is whole,
 * and renderMutex_ guards rendering and taking.
 */
#include "engine/audio/audio_clip.h"

#include "base/assert.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {
std::vector<std::int16_t> toPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), AudioClip::toStored);
    return pcm;
}
}  // namespace

std::int16_t AudioClip::toStored(float value) {
    return std::int16_t(std::clamp(std::lround(value * 32768.0f), -32768L, 32767L));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(toPcm(samples)) {
    FM_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
    FM_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    // Whole frames only: 6 stereo samples make 3 frames. render_ stays empty, so takeSamples
    // leaves such a clip alone.
    frames_ = int(samples_.size()) / channels_;
    rendered_ = true;
}

// An empty render is passed on as empty; wrapped in the lambda it would look valid and get past
// the assert on render_.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames, Render render)
    : AudioClip(std::move(name), sampleRate, channels, frames,
                render ? RenderStored([render = std::move(render)] { return toPcm(render()); })
                       : RenderStored()) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int frames,
                     RenderStored render)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      render_(std::move(render)) {
    FM_ASSERT(sampleRate_ > 0, "an audio clip needs a positive sample rate");
    FM_ASSERT(channels_ == 1 || channels_ == 2, "audio clips are mono or stereo");
    FM_ASSERT(frames_ >= 0 && render_, "a clip rendered later needs a length and a renderer");
}

// The audio thread comes here for every block it mixes: once the samples are whole it reads
// one flag and takes no lock.
const std::vector<std::int16_t>& AudioClip::samples() const {
    // Acquire pairs with the release store below, so a thread that sees true also sees the
    // finished samples. The check is repeated under the lock because another thread may have
    // rendered meanwhile.
    if (rendered_.load(std::memory_order_acquire)) return samples_;
    std::lock_guard lock(renderMutex_);
    if (!rendered_.load(std::memory_order_relaxed)) {
        samples_ = render_();
        FM_ASSERT(samples_.size() == std::size_t(frames_) * std::size_t(channels_),
                  "a clip's renderer made a different number of samples than it promised");
        rendered_.store(true, std::memory_order_release);
    }
    return samples_;
}

// Gives up with an empty result rather than wait for a render in progress. After a successful
// take, the next samples() call renders anew. References from samples() point at the vector
// emptied here, so callers must be done with them first.
std::vector<std::int16_t> AudioClip::takeSamples() const {
    if (!render_) return {};
    std::unique_lock lock(renderMutex_, std::try_to_lock);
    if (!lock.owns_lock() || !rendered_.load(std::memory_order_relaxed)) return {};
    rendered_.store(false, std::memory_order_relaxed);
    return std::exchange(samples_, {});
}

bool AudioClip::rendered() const {
    return rendered_.load();
}

std::vector<float> AudioClip::floatSamples() const {
    const std::vector<std::int16_t>& pcm = samples();
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        out[i] = float(pcm[i]) * kSampleScale;
    return out;
}

float AudioClip::peak() const {
    int p = 0;
    // Widened to int first, since 32768, the magnitude of -32768, does not fit in 16 bits. An
    // empty clip peaks at 0.
    for (std::int16_t s : samples())
        p = std::max(p, std::abs(int(s)));
    return float(p) * kSampleScale;
}

}  // namespace eng
