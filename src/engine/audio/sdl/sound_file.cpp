/*
 * Decodes WAV and Ogg Vorbis files into float clips at the rate and channel count the caller asks
 * for. decodeSoundFile() picks a decoder by extension, and both decoders pass their raw samples
 * through convert(). Failures travel back as a short reason that ends up in one error text with
 * the file's path.
 */
#include "engine/audio/sdl/sound_file.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// Interleaved samples of any SDL format, channel count and rate, as float at `rate` with
// `channels`, converted in one pass; false with SDL's reason.
bool convert(SDL_AudioFormat format, int fromChannels, int fromRate, const void* data,
             std::size_t bytes, int rate, int channels, std::vector<float>& out, std::string& why) {
    SDL_AudioCVT cvt;
    // SDL counts these bytes in an int. The limit, 134217727 bytes, keeps the length in range with
    // room for a sixteenfold growth.
    if (bytes > std::size_t(SDL_MAX_SINT32) / 16) {
        why = "too long";
        return false;
    }
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(fromChannels), fromRate, AUDIO_F32SYS,
                          Uint8(channels), rate) < 0) {
        why = SDL_GetError();
        return false;
    }
    cvt.len = int(bytes);
    // SDL converts in place, so the buffer must hold the largest intermediate form, len_mult times
    // the input, and not just the input.
    std::vector<Uint8> buffer(bytes * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        why = SDL_GetError();
        return false;
    }
    // When no conversion is needed the bytes are already in the target form, and their count is
    // the input's.
    const std::size_t converted = cvt.needed ? std::size_t(cvt.len_cvt) : bytes;
    // Dividing and multiplying by the channel count drops an incomplete last frame: 7 floats in
    // stereo become 6.
    out.resize(converted / sizeof(float) / std::size_t(channels) * std::size_t(channels));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

bool decodeWav(const std::string& file, int rate, int channels, std::vector<float>& out,
               std::string& why) {
    SDL_AudioSpec stored{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &stored, &data, &bytes)) {
        why = SDL_GetError();
        return false;
    }
    const bool ok =
        convert(stored.format, stored.channels, stored.freq, data, bytes, rate, channels, out, why);
    // convert() has copied what it needs, so SDL's buffer is freed whether or not it succeeded.
    SDL_FreeWAV(data);
    return ok;
}

bool decodeOgg(const std::string& file, int rate, int channels, std::vector<float>& out,
               std::string& why) {
    int fromChannels = 0, fromRate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &fromChannels, &fromRate, &data);
    if (frames < 0 || !data) {
        why = "not an Ogg Vorbis file";
        std::free(data);
        return false;
    }
    // The decoder counts frames per channel, so 1000 stereo frames are 1000 * 2 * 2 = 4000 bytes
    // of 16-bit samples.
    const bool ok = convert(AUDIO_S16SYS, fromChannels, fromRate, data,
                            std::size_t(frames) * std::size_t(fromChannels) * sizeof(short), rate,
                            channels, out, why);
    std::free(data);
    return ok;
}

}  // namespace

std::shared_ptr<AudioClip> decodeSoundFile(const std::filesystem::path& path, int rate,
                                           int channels, std::string& error) {
    const std::string file = path.string(), ext = path.extension().string();
    std::vector<float> samples;
    // This reason stands when neither extension matches; a decoder that fails replaces it with its
    // own. The match is case-sensitive, so ".WAV" ends here too.
    std::string why = "expected a .wav or .ogg file";
    const bool ok = (ext == ".wav" && decodeWav(file, rate, channels, samples, why)) ||
                    (ext == ".ogg" && decodeOgg(file, rate, channels, samples, why));
    if (!ok) {
        error = file + ": cannot decode (" + why + ")";
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.filename().string(), rate, channels,
                                       std::move(samples));
}

}  // namespace eng
