/*
 * Drives the mixer from elapsed game time instead of a sound card. pump() turns seconds into whole
 * frames and either renders them in blocks for the sink or just advances the voices. The sink also
 * decides whether the mixer is silent.
 */
#include "engine/audio/null/null_audio_device.h"

#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

NullAudioDevice::NullAudioDevice(std::shared_ptr<Mixer> mixer, int sampleRate)
    : mixer_(std::move(mixer)), sampleRate_(sampleRate), block_(2 * kBlockFrames) {
    mixer_->setOutputRate(sampleRate_);
    mixer_->setSilent(true);
}

void NullAudioDevice::setSink(Sink sink) {
    sink_ = std::move(sink);
    mixer_->setSilent(!sink_);
}

void NullAudioDevice::pump(float seconds) {
    elapsed_ += double(std::max(seconds, 0.0f));
    std::int64_t target = std::llround(elapsed_ * sampleRate_);
    int frames = int(target - rendered_);
    rendered_ = target;
    // Blocks are capped at what block_ can hold: a 1/60 s pump at 44100 Hz is 735 frames, handled
    // as 512 and then 223.
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        if (sink_) {
            mixer_->render(block_.data(), n);
            sink_(block_.data(), n);
        } else {
            mixer_->advance(n);
        }
        frames -= n;
    }
}

std::shared_ptr<AudioClip> NullAudioDevice::loadFile(const std::filesystem::path& path,
                                                     std::string& error) {
    error = path.string() +
            ": sound files are decoded by the SDL audio backend, which this "
            "run does not use (headless)";
    return nullptr;
}

}  // namespace eng
