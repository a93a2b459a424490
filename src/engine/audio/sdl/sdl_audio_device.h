// The SDL audio backend: opens the sound device and lets its thread pull the mix.
#pragma once

#include "engine/audio/audio_device.h"

#include <filesystem>
#include <memory>

namespace eng {

class Mixer;

/// Opens the default sound device. When none opens, says so in one log line and opens SDL's
/// dummy driver instead, so the game runs silently; when even that fails (a second line), a
/// NullAudioDevice is returned. On a machine with no sound card, only sound servers and the
/// dummy driver are tried. SDL_AUDIODRIVER picks the driver as usual (disk writes the mix to
/// SDL_DISKAUDIOFILE). On the dummy driver the mixer is silent: voices move on, no clip renders.
std::unique_ptr<AudioDevice> openSdlAudioDevice(std::shared_ptr<Mixer> mixer);

/// Whether a Linux sound device folder (/dev/snd) holds a playback device node (pcmC*D*p).
bool listsPlaybackDevice(const std::filesystem::path& devSnd);

}  // namespace eng
