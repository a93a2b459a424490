// Wiring of the audio backend into a run: component types, the subsystem, asset kinds, checks.
#pragma once

#include <filesystem>
#include <memory>

namespace eng {

class TypeRegistry;
class World;
class DataCheck;
class AudioSystem;
class AudioDevice;
class Mixer;

/// AudioSource and AudioListener.
void registerAudioTypes(TypeRegistry& types);

/// Adds the AudioSystem (SDL audio output, or the null device when `headless`) and the "clip"
/// and "mixer" asset kinds. The clips of data/audio/sounds.json are synthesised when first
/// played aloud, and kept in the user's cache folder (ClipCache::defaultDir()) for later runs.
AudioSystem& setupAudio(World& world, bool headless);
/// The same with a mixer and device of the caller's choosing (tests use a NullAudioDevice
/// with a sink, or the SDL device on the disk driver); synthesised clips are kept in
/// `clipCacheDir`, or nowhere when it is empty.
AudioSystem& setupAudio(World& world, std::shared_ptr<Mixer> mixer,
                        std::shared_ptr<AudioDevice> device,
                        std::filesystem::path clipCacheDir = {});

/// Checks data/audio/sounds.json, and lets the later scene and template checks resolve clip
/// and mixer names (audio/ sorts before scenes/ and templates/).
void addAudioChecks(DataCheck& check);

}  // namespace eng
