/*
 * Keeps synthesised clips on disk so that later runs can skip the synthesis. A recipe and sample
 * rate are hashed into a key, which names the file and is repeated in its header. samples() and
 * storedSamples() try read() first; when that fails, make() renders the recipe, stores it if there
 * is a folder, and returns it. Files hold float samples, and storedSamples() converts them to 16
 * bits as they arrive. With an empty folder path, nothing is read or written.
 */
#include "engine/audio/clip_cache.h"

#include "base/log.h"
#include "platform/device/cache_dir.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <span>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Eight bytes with no terminating zero, so it is compared by size with memcmp and not as a string.
// Changing it makes readClipFile() reject files written before.
constexpr char kMagic[8] = {'F', 'M', 'C', 'L', 'I', 'P', '1', '\n'};

// Written before the samples; the key and length say which recipe they are, the checksum
// whether they arrived whole.
struct Header {
    // Written and read as raw memory, 32 bytes in all, so the order and types of the fields are
    // the file format.
    char magic[8];
    std::uint64_t key;
    std::uint32_t sampleRate;
    std::uint32_t frames;
    std::uint64_t checksum;
};

// FNV-1a over 32-bit words: enough to tell a damaged file, cheap beside reading it.
class Hash {
public:
    void add(std::uint32_t word) { h_ = (h_ ^ word) * 1099511628211ull; }
    void add(float f) { add(std::bit_cast<std::uint32_t>(f)); }
    void add(int i) { add(std::uint32_t(i)); }
    void add(const std::string& s) {
        // The length goes in first so that the end of a string cannot blend into the field hashed
        // after it. The cast to an unsigned byte below gives the same key whether char is signed
        // or not.
        add(int(s.size()));
        for (char c : s)
            add(std::uint32_t(std::uint8_t(c)));
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

std::uint64_t checksumOf(std::span<const float> samples) {
    Hash h;
    for (float s : samples)
        h.add(s);
    return h.value();
}

// Hands the samples of `file` to `take` a block at a time when it holds exactly what `key`
// and `frames` describe; else false, with `why` set unless the file is simply missing.
bool readClipFile(const fs::path& file, std::uint64_t key, int sampleRate, int frames,
                  const std::function<void(std::span<const float>)>& take, std::string& why) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = std::streamoff(in.tellg());
    // The size is checked before anything is read, which catches cut-off files cheaply: 44100
    // frames need 32 + 4 × 44100 = 176432 bytes.
    const auto expected = std::streamoff(sizeof(Header) + sizeof(float) * std::size_t(frames));
    if (size != expected) {
        why = "holds " + std::to_string(size) + " bytes, not " + std::to_string(expected);
        return false;
    }
    in.seekg(0);
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    // The key is compared although it also names the file, so a file that was renamed or copied is
    // not taken for another recipe.
    if (!in || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key ||
        h.sampleRate != std::uint32_t(sampleRate) || h.frames != std::uint32_t(frames)) {
        why = "is not a cached clip of this recipe";
        return false;
    }
    constexpr int kBlock = 16384;
    std::vector<float> block(std::size_t(std::min(frames, kBlock)));
    Hash sum;
    // The last block may be short: 40000 frames arrive as 16384, 16384 and 7232.
    for (int at = 0; at < frames; at += kBlock) {
        const std::size_t n = std::size_t(std::min(kBlock, frames - at));
        in.read(reinterpret_cast<char*>(block.data()), std::streamsize(sizeof(float) * n));
        if (!in) break;
        for (std::size_t i = 0; i < n; ++i)
            sum.add(block[i]);
        // Blocks are handed over before the checksum can be verified, so a caller that gets false
        // must throw away whatever it has received.
        take(std::span(block.data(), n));
    }
    if (!in || sum.value() != h.checksum) {
        why = "is damaged (its samples do not match their checksum)";
        return false;
    }
    return true;
}

// Whole or not at all: a temporary file of this process, renamed over the final name.
bool writeClipFile(const fs::path& file, std::uint64_t key, int sampleRate,
                   const std::vector<float>& samples) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.sampleRate = std::uint32_t(sampleRate);
    h.frames = std::uint32_t(samples.size());
    // Covers the samples but not the header, whose fields readClipFile() compares one by one.
    h.checksum = checksumOf(samples);
    return fm::platform::writeCacheFile(file, std::as_bytes(std::span(&h, 1)),
                                        std::as_bytes(std::span(samples)));
}

}  // namespace

// Everything that shapes the sound has to go into the key. A new field in ClipRecipe or SynthLayer
// that is left out here would let a changed recipe load its old samples. Raising kSynthVersion
// changes the keys, so clips from the earlier synthesiser are no longer found.
std::uint64_t recipeKey(const ClipRecipe& recipe, int sampleRate) {
    Hash h;
    h.add(kSynthVersion);
    h.add(sampleRate);
    h.add(recipe.name);  // noise is seeded from it
    h.add(recipe.length);
    h.add(int(recipe.loop));
    h.add(recipe.gain);
    h.add(int(recipe.layers.size()));
    for (const SynthLayer& l : recipe.layers) {
        h.add(int(l.wave));
        for (float f : {l.startHz, l.endHz, l.at, l.duration, l.gain, l.attack, l.release, l.decay,
                        l.lowpassHz})
            h.add(f);
    }
    return h.value();
}

ClipCache::ClipCache(fs::path dir) : dir_(std::move(dir)) {}

fs::path ClipCache::defaultDir() {
    return fm::platform::userCacheDir("clips");
}

fs::path ClipCache::fileFor(const ClipRecipe& recipe, int sampleRate) const {
    if (dir_.empty()) return {};
    char name[32];
    // Zero-padded to 16 hex digits, so key 0x2a gives 000000000000002a.clip; with the ending and
    // the final zero that is 22 characters, within the 32.
    std::snprintf(name, sizeof name, "%016llx.clip",
                  static_cast<unsigned long long>(recipeKey(recipe, sampleRate)));
    return dir_ / name;
}

bool ClipCache::read(const ClipRecipe& recipe, int sampleRate, const Take& take) const {
    if (dir_.empty()) return false;
    const fs::path file = fileFor(recipe, sampleRate);
    std::string why;
    if (readClipFile(file, recipeKey(recipe, sampleRate), sampleRate,
                     clipFrames(recipe, sampleRate), take, why))
        return true;
    // An empty reason means the file could not be opened, the normal case on a first run, so it
    // passes without a warning.
    if (!why.empty())
        log::warn("audio: the cached clip {} ({}) {}; synthesising it again", file.string(),
                  recipe.name, why);
    return false;
}

std::vector<float> ClipCache::make(const ClipRecipe& recipe, int sampleRate) const {
    std::vector<float> samples = renderRecipe(recipe, sampleRate);
    if (!dir_.empty())
        store(fileFor(recipe, sampleRate), recipeKey(recipe, sampleRate), sampleRate, samples);
    return samples;
}

std::vector<float> ClipCache::samples(const ClipRecipe& recipe, int sampleRate) const {
    std::vector<float> out;
    out.reserve(std::size_t(clipFrames(recipe, sampleRate)));
    if (read(recipe, sampleRate,
             [&out](std::span<const float> b) { out.insert(out.end(), b.begin(), b.end()); }))
        return out;
    // Whatever a failed read() left in `out` is dropped here, because the fresh render is returned
    // instead.
    return make(recipe, sampleRate);
}

std::vector<std::int16_t> ClipCache::storedSamples(const ClipRecipe& recipe, int sampleRate) const {
    std::vector<std::int16_t> out;
    out.reserve(std::size_t(clipFrames(recipe, sampleRate)));
    const auto convert = [&out](std::span<const float> b) {
        for (float s : b)
            out.push_back(AudioClip::toStored(s));
    };
    if (read(recipe, sampleRate, convert)) return out;
    // A damaged file may already have delivered blocks; without the clear, the fresh samples would
    // be appended after them and the clip would be too long.
    out.clear();
    convert(make(recipe, sampleRate));
    return out;
}

void ClipCache::store(const fs::path& file, std::uint64_t key, int sampleRate,
                      const std::vector<float>& samples) const {
    // A successful write returns before the flag is touched. On failure, exchange() returns the
    // old value, so the first failure warns and later ones from this cache stay quiet.
    if (writeClipFile(file, key, sampleRate, samples) || toldUnwritable_.exchange(true)) return;
    log::warn("audio: cannot write synthesised clips into {}; they are made again each run",
              dir_.string());
}

}  // namespace eng
