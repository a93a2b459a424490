/*
 * Exposes one mixer group's volume by parameter name. The level lives in the shared Mixer, so two
 * AudioMixers with the same group index would read and write the same value.
 */
#include "engine/audio/audio_mixer.h"

#include "base/log.h"
#include "engine/audio/mixer.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kMaxDb = 20;  // louder than this only distorts
}

AudioMixer::AudioMixer(std::string name, std::shared_ptr<Mixer> mixer, int group)
    : name_(std::move(name)), mixer_(std::move(mixer)), group_(group) {}

bool AudioMixer::setFloat(const std::string& parameter, float value) {
    if (parameter != kVolume) {
        log::warn("mixer {}: no exposed parameter \"{}\" (only \"{}\")", name_, parameter, kVolume);
        return false;
    }
    // Out-of-range levels are clamped, not refused: 30 is passed on as 20, and the call still
    // returns true.
    mixer_->setGroupVolumeDb(group_, std::clamp(value, Mixer::kSilentDb, kMaxDb));
    return true;
}

bool AudioMixer::getFloat(const std::string& parameter, float& value) const {
    if (parameter != kVolume) {
        log::warn("mixer {}: no exposed parameter \"{}\" (only \"{}\")", name_, parameter, kVolume);
        return false;
    }
    value = mixer_->groupVolumeDb(group_);
    return true;
}

}  // namespace eng
