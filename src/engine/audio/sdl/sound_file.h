// Sound files decoded into clips: WAV through SDL, Ogg Vorbis through stb_vorbis.
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

/// Decodes a .wav or .ogg file into a clip of `rate` frames per second and `channels` (1 or 2)
/// channels, converting as needed; null with `error` saying why when it cannot. Never throws.
std::shared_ptr<AudioClip> decodeSoundFile(const std::filesystem::path& path, int rate,
                                           int channels, std::string& error);

}  // namespace eng
