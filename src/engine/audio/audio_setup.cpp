/*
 * Connects audio to a World. makeLibrary() reads the sound bank and makes a mixer group and an
 * AudioMixer for the names it lists; registerKinds() then gives the World's assets two loaders
 * that share this library. setupAudio() does both before adding the AudioSystem, which plays
 * through the same Mixer as those groups. addAudioChecks() repeats the first two steps on a
 * scratch World without an AudioSystem, so names resolve but sources there stay silent.
 */
#include "engine/audio/audio_setup.h"

#include "base/log.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/audio/sdl/sdl_audio_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "engine/startup/data_check.h"

#include <map>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBankFile = "audio/sounds.json";

// The match is exact, dot and case included: "steps/wood.ogg" passes, while "wood.OGG" and a bare
// "wood" do not.
bool isSoundFile(const std::string& name) {
    auto ext = fs::path(name).extension().string();
    return ext == ".wav" || ext == ".ogg";
}

// What the asset loaders need; shared by them, it outlives the subsystem on shutdown.
struct AudioLibrary {
    SoundBank bank;
    std::map<std::string, std::shared_ptr<AudioMixer>> mixers;
    std::shared_ptr<AudioDevice> device;
    fs::path soundDir;
    std::shared_ptr<const ClipCache> cache;
};

// The clip's samples are made when something first needs them: a run that plays it silently
// (headless) never synthesises it, and a later run reads what an earlier one made.
std::shared_ptr<AudioClip> recipeClip(const AudioLibrary& lib, const ClipRecipe& recipe) {
    const int rate = lib.bank.sampleRate;
    // The renderer holds its own copy of the recipe and a share of the cache, so the clip can make
    // its samples again after the library is gone. The length comes from clipFrames() with the
    // same rate that the cache uses, which keeps the announced frame count and the rendered one in
    // step.
    return std::make_shared<AudioClip>(
        recipe.name, rate, 1, clipFrames(recipe, rate),
        [recipe, rate, cache = lib.cache] { return cache->storedSamples(recipe, rate); });
}

std::shared_ptr<void> loadClip(const AudioLibrary& lib, const std::string& name,
                               std::string& error) {
    // Recipes are searched first, so a recipe named like a sound file hides that file.
    if (auto it = lib.bank.recipes.find(name); it != lib.bank.recipes.end())
        return recipeClip(lib, it->second);
    if (isSoundFile(name)) return lib.device->loadFile(lib.soundDir / name, error);
    error = "no clip named \"" + name + "\" (neither a recipe in " + kBankFile +
            " nor a .wav/.ogg file under audio/)";
    return nullptr;
}

std::shared_ptr<void> loadMixer(const AudioLibrary& lib, const std::string& name,
                                std::string& error) {
    if (auto it = lib.mixers.find(name); it != lib.mixers.end()) return it->second;
    error = "no mixer named \"" + name + "\" (add it to \"mixers\" in " + kBankFile + ")";
    return nullptr;
}

std::shared_ptr<AudioLibrary> makeLibrary(World& world, Mixer& mixer,
                                          const std::shared_ptr<Mixer>& shared,
                                          std::shared_ptr<AudioDevice> device,
                                          fs::path clipCacheDir,
                                          std::vector<std::string>& problems) {
    auto lib = std::make_shared<AudioLibrary>();
    lib->device = std::move(device);
    lib->cache = std::make_shared<ClipCache>(std::move(clipCacheDir));
    lib->soundDir = world.dataDir() / "audio";
    fs::path file = world.dataDir() / kBankFile;
    // A missing bank file is not reported as a problem: the library keeps its default bank, and
    // sound files can still be loaded by name.
    if (fs::exists(file)) readSoundBank(file, lib->bank, problems);
    // The index from addGroup() is what ties an asset to its group; sources later pass it to
    // Mixer::play() through AudioMixer::group().
    for (const std::string& name : lib->bank.mixers)
        lib->mixers[name] = std::make_shared<AudioMixer>(name, shared, mixer.addGroup(name));
    return lib;
}

void registerKinds(World& world, const std::shared_ptr<AudioLibrary>& lib) {
    world.assets().registerKind(AudioClip::kAssetKind, [lib](const std::string& n, std::string& e) {
        return loadClip(*lib, n, e);
    });
    world.assets().registerKind(
        AudioMixer::kAssetKind,
        [lib](const std::string& n, std::string& e) { return loadMixer(*lib, n, e); });
}

}  // namespace

void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource");
    types.add<AudioListener>("AudioListener");
}

AudioSystem& setupAudio(World& world, bool headless) {
    auto mixer = std::make_shared<Mixer>();
    std::shared_ptr<AudioDevice> device;
    if (headless)
        device = std::make_shared<NullAudioDevice>(mixer);
    else
        device = openSdlAudioDevice(mixer);
    return setupAudio(world, std::move(mixer), std::move(device), ClipCache::defaultDir());
}

AudioSystem& setupAudio(World& world, std::shared_ptr<Mixer> mixer,
                        std::shared_ptr<AudioDevice> device, fs::path clipCacheDir) {
    std::vector<std::string> problems;
    // The device is copied here, not moved, because the library needs it to decode files and the
    // AudioSystem needs it below. It must have been opened with this same mixer, or what the
    // sources play would not reach it.
    auto lib = makeLibrary(world, *mixer, mixer, device, std::move(clipCacheDir), problems);
    for (const std::string& p : problems)
        log::error("{}", p);
    registerKinds(world, lib);
    auto system = std::make_unique<AudioSystem>(std::move(mixer), std::move(device));
    // Taken before the pointer is moved into the World; the move leaves the object where it is, so
    // the reference stays good while the World keeps the subsystem.
    AudioSystem& ref = *system;
    world.addSubsystem(std::move(system));
    return ref;
}

void addAudioChecks(DataCheck& check) {
    // The clips and mixers must exist before scenes and templates that name them are read.
    check.addWorldSetup([](World& scratch, std::vector<std::string>& problems) {
        auto mixer = std::make_shared<Mixer>();
        // The empty cache folder keeps a check from reading or writing cached clips, and problems
        // go to the check's own list instead of the log.
        auto lib = makeLibrary(scratch, *mixer, mixer, std::make_shared<NullAudioDevice>(mixer), {},
                               problems);
        registerKinds(scratch, lib);
    });
}

}  // namespace eng
