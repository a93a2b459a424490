#include "engine/audio/clip_cache.h"

#include "base/log.h"
#include "platform/device/cache_dir.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <span>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'F', 'M', 'C', 'L', 'I', 'P', '1', '\n'};

// Written before the samples; the key and length say which recipe they are, the checksum
// whether they arrived whole.
struct Header {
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
        add(int(s.size()));
        for (char c : s)
            add(std::uint32_t(std::uint8_t(c)));
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

std::uint64_t checksumOf(const std::vector<float>& samples) {
    Hash h;
    for (float s : samples)
        h.add(s);
    return h.value();
}

// The samples of `file` when it holds exactly what `key` and `frames` describe; else empty,
// with `why` set unless the file is simply missing.
bool readClipFile(const fs::path& file, std::uint64_t key, int sampleRate, int frames,
                  std::vector<float>& out, std::string& why) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = std::streamoff(in.tellg());
    const auto expected = std::streamoff(sizeof(Header) + sizeof(float) * std::size_t(frames));
    if (size != expected) {
        why = "holds " + std::to_string(size) + " bytes, not " + std::to_string(expected);
        return false;
    }
    in.seekg(0);
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!in || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key ||
        h.sampleRate != std::uint32_t(sampleRate) || h.frames != std::uint32_t(frames)) {
        why = "is not a cached clip of this recipe";
        return false;
    }
    out.resize(std::size_t(frames));
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(sizeof(float) * out.size()));
    if (!in || checksumOf(out) != h.checksum) {
        why = "is damaged (its samples do not match their checksum)";
        out.clear();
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
    h.checksum = checksumOf(samples);
    return fm::platform::writeCacheFile(file, std::as_bytes(std::span(&h, 1)),
                                        std::as_bytes(std::span(samples)));
}

}  // namespace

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
    std::snprintf(name, sizeof name, "%016llx.clip",
                  static_cast<unsigned long long>(recipeKey(recipe, sampleRate)));
    return dir_ / name;
}

std::vector<float> ClipCache::samples(const ClipRecipe& recipe, int sampleRate) const {
    if (dir_.empty()) return renderRecipe(recipe, sampleRate);
    const fs::path file = fileFor(recipe, sampleRate);
    const std::uint64_t key = recipeKey(recipe, sampleRate);
    std::vector<float> samples;
    std::string why;
    if (readClipFile(file, key, sampleRate, clipFrames(recipe, sampleRate), samples, why))
        return samples;
    if (!why.empty())
        log::warn("audio: the cached clip {} ({}) {}; synthesising it again", file.string(),
                  recipe.name, why);
    samples = renderRecipe(recipe, sampleRate);
    store(file, key, sampleRate, samples);
    return samples;
}

void ClipCache::store(const fs::path& file, std::uint64_t key, int sampleRate,
                      const std::vector<float>& samples) const {
    if (writeClipFile(file, key, sampleRate, samples) || toldUnwritable_.exchange(true)) return;
    log::warn("audio: cannot write synthesised clips into {}; they are made again each run",
              dir_.string());
}

}  // namespace eng
