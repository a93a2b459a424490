// AudioDevice: where the mixed stream goes. Each backend (audio/sdl, audio/null) provides one.
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class Mixer;

/// A backend implements these; the AudioSystem owns the device and the device pulls from the
/// mixer it was opened with.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Frames per second of the output; the mixer is set to it.
    virtual int sampleRate() const = 0;
    /// Called once per frame with the unscaled frame time: a device without an audio thread
    /// renders that much of the mix here, so voices end on time without sound hardware.
    virtual void pump(float seconds) = 0;
    /// Decodes a WAV or OGG file; null with `error` set when it cannot.
    virtual std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path,
                                                std::string& error) = 0;
};

}  // namespace eng
