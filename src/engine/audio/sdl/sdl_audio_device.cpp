#include "engine/audio/sdl/sdl_audio_device.h"

#include "base/log.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace eng {

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kBlockFrames = 1024;
// The dummy driver sleeps a chunk's time between pulls, and closing waits for two such sleeps:
// short chunks keep the exit of a silent run from waiting (3 ms at 64 frames, 12 at 256). Its
// pulls only move the voices on (the mixer is silent there), so many of them cost little.
constexpr int kSilentChunkFrames = 64;
// Without a sound card only a sound server can play; else the silent driver, tried in order.
constexpr const char* kDriversWithoutCard = "pulseaudio,pipewire,dummy";
constexpr const char* kSilentLine = "playing silently through SDL's dummy driver";

bool onDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}

// Opens SDL audio and the mixer device; on failure returns false with SDL's reason.
bool openDevice(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        reason = SDL_GetError();
        return false;
    }
    // Float output keeps our mix as it is; SDL converts when the hardware wants another format.
    const int chunk = onDummyDriver() ? kSilentChunkFrames : kChunkFrames;
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_F32SYS, 2, chunk, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) <
        0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool openDummyDevice(std::string& reason) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = openDevice(reason);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

// SDL's ALSA driver starts even with no card to open, and shutting it down to switch to the
// dummy driver waits up to 100 ms for its hot-plug thread; so without a card, never start it.
bool noLocalSoundCard() {
#ifdef __linux__
    return !listsPlaybackDevice("/dev/snd");
#else
    return false;
#endif
}

// Opens the default device; without a card (and no driver asked for), skips the card drivers.
bool openFirstDevice(std::string& reason) {
    const bool choose = !SDL_GetHint(SDL_HINT_AUDIODRIVER) && noLocalSoundCard();
    if (choose) SDL_SetHint(SDL_HINT_AUDIODRIVER, kDriversWithoutCard);
    const bool ok = openDevice(reason);
    if (choose) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
        Uint16 format = 0;
        Mix_QuerySpec(&rate_, &format, &channels_);
        mixer_->setOutputRate(rate_);
        // What the dummy driver pulls goes nowhere: no clip needs rendering for it.
        silent_ = onDummyDriver();
        mixer_->setSilent(silent_);
        block_.resize(2 * kBlockFrames);
        Mix_HookMusic(&SdlAudioDevice::fill, this);
    }
    ~SdlAudioDevice() override {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();  // joins the audio thread, which finishes writing its last block
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int sampleRate() const override { return rate_; }
    void pump(float) override {}  // the device's thread pulls the mix
    std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path,
                                        std::string& error) override;

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    void write(float* out, int frames);

    std::shared_ptr<Mixer> mixer_;
    int rate_ = kRequestedRate;
    int channels_ = 2;
    std::vector<float> block_;  // touched only by the audio thread after construction
    bool silent_ = false;
};

void SDLCALL SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / int(sizeof(float)) / std::max(device.channels_, 1);
    if (device.silent_) {
        std::memset(stream, 0, std::size_t(bytes));
        device.mixer_->advance(frames);
        return;
    }
    device.write(reinterpret_cast<float*>(stream), frames);
}

// Renders stereo blocks and spreads them over the device's channel layout.
void SdlAudioDevice::write(float* out, int frames) {
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        mixer_->render(block_.data(), n);
        for (int i = 0; i < n; ++i, out += channels_) {
            float l = block_[2 * i], r = block_[2 * i + 1];
            if (channels_ == 1) {
                out[0] = 0.5f * (l + r);
                continue;
            }
            out[0] = l;
            out[1] = r;
            for (int c = 2; c < channels_; ++c)
                out[c] = 0;
        }
        frames -= n;
    }
}

std::shared_ptr<AudioClip> SdlAudioDevice::loadFile(const std::filesystem::path& path,
                                                    std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
        error = path.string() + ": cannot decode (" + Mix_GetError() + ")";
        return nullptr;
    }
    // Chunks arrive in the device's format: float, device rate and channel count.
    const float* data = reinterpret_cast<const float*>(chunk->abuf);
    const int channels = std::max(channels_, 1);
    const int frames = int(chunk->alen / sizeof(float)) / channels;
    const int kept = std::min(channels, 2);
    std::vector<float> samples(std::size_t(frames) * kept);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < kept; ++c)
            samples[std::size_t(i) * kept + c] = data[i * channels + c];
    Mix_FreeChunk(chunk);
    return std::make_shared<AudioClip>(path.filename().string(), rate_, kept, std::move(samples));
}

}  // namespace

bool listsPlaybackDevice(const std::filesystem::path& devSnd) {
    std::error_code ec;  // a missing folder lists nothing
    for (const auto& entry : std::filesystem::directory_iterator(devSnd, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p')) return true;
    }
    return false;
}

std::unique_ptr<AudioDevice> openSdlAudioDevice(std::shared_ptr<Mixer> mixer) {
    std::string reason;
    if (openFirstDevice(reason)) {
        if (onDummyDriver()) log::warn("audio: no sound card; {}", kSilentLine);
        return std::make_unique<SdlAudioDevice>(std::move(mixer));
    }
    log::warn("audio: no sound device opened ({}); {}", reason, kSilentLine);
    if (openDummyDevice(reason)) return std::make_unique<SdlAudioDevice>(std::move(mixer));
    log::error("audio: even SDL's dummy driver failed ({}); sound is off for this run", reason);
    return std::make_unique<NullAudioDevice>(std::move(mixer));
}

}  // namespace eng
