#include "engine/audio/sdl/sdl_audio_device.h"

#include "base/log.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/audio/sdl/sound_file.h"

#include <SDL.h>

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

// SDL's ALSA driver starts even with no card to open, and shutting it down to switch to the
// dummy driver waits up to 100 ms for its hot-plug thread; so without a card, never start it.
bool noLocalSoundCard() {
#ifdef __linux__
    return !listsPlaybackDevice("/dev/snd");
#else
    return false;
#endif
}

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
        block_.resize(2 * kBlockFrames);
    }
    ~SdlAudioDevice() override { close(); }

    /// Opens SDL audio and the default device and starts pulling; false with SDL's reason.
    bool open(std::string& reason);

    int sampleRate() const override { return rate_; }
    void pump(float) override {}  // the device's thread pulls the mix
    std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path,
                                        std::string& error) override {
        return decodeSoundFile(path, rate_, std::clamp(channels_, 1, 2), error);
    }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    void write(float* out, int frames);
    void close();

    std::shared_ptr<Mixer> mixer_;
    SDL_AudioDeviceID id_ = 0;
    int rate_ = kRequestedRate;
    int channels_ = 2;
    std::vector<float> block_;  // touched only by the audio thread after construction
    bool silent_ = false;
};

bool SdlAudioDevice::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        reason = SDL_GetError();
        return false;
    }
    // Float output keeps our mix as it is; SDL converts when the hardware wants another format.
    SDL_AudioSpec want{}, have{};
    want.freq = kRequestedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(onDummyDriver() ? kSilentChunkFrames : kChunkFrames);
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    mixer_->setOutputRate(rate_);
    // What the dummy driver pulls goes nowhere: no clip needs rendering for it.
    silent_ = onDummyDriver();
    mixer_->setSilent(silent_);
    SDL_PauseAudioDevice(id_, 0);  // devices open paused
    return true;
}

void SdlAudioDevice::close() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);  // joins the audio thread, which finishes writing its last block
    id_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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

// Opens the default device (`driver` set: that driver); null with SDL's reason.
std::unique_ptr<SdlAudioDevice> openWith(const std::shared_ptr<Mixer>& mixer, const char* driver,
                                         std::string& reason) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    auto device = std::make_unique<SdlAudioDevice>(mixer);
    const bool ok = device->open(reason);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok ? std::move(device) : nullptr;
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
    // Without a card (and no driver asked for), the card drivers are skipped.
    const bool choose = !SDL_GetHint(SDL_HINT_AUDIODRIVER) && noLocalSoundCard();
    if (auto device = openWith(mixer, choose ? kDriversWithoutCard : nullptr, reason)) {
        if (onDummyDriver()) log::warn("audio: no sound card; {}", kSilentLine);
        return device;
    }
    log::warn("audio: no sound device opened ({}); {}", reason, kSilentLine);
    if (auto device = openWith(mixer, "dummy", reason)) return device;
    log::error("audio: even SDL's dummy driver failed ({}); sound is off for this run", reason);
    return std::make_unique<NullAudioDevice>(std::move(mixer));
}

}  // namespace eng
