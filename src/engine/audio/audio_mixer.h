// AudioMixer: a named mixer group (an asset, kind "mixer") with exposed float parameters.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Mixer;

/// Sources whose output names this mixer are summed through its group. The one exposed
/// parameter is "Volume", in decibels (0 leaves the level as it is, -80 silences).
class AudioMixer {
public:
    static constexpr const char* kAssetKind = "mixer";
    static constexpr const char* kVolume = "Volume";

    AudioMixer(std::string name, std::shared_ptr<Mixer> mixer, int group);

    const std::string& name() const { return name_; }
    int group() const { return group_; }
    /// False, with a warning, when the parameter is not exposed.
    bool setFloat(const std::string& parameter, float value);
    bool getFloat(const std::string& parameter, float& value) const;

private:
    std::string name_;
    std::shared_ptr<Mixer> mixer_;
    int group_;
};

}  // namespace eng
