/*
 * Stores rasterised sprites as files holding a header followed by raw RGBA pixels. The hash from
 * keyOf serves both as the file name and as a field in the header, so read and write find the same
 * file from the same text and scale. read hands out a bitmap after the header, file size and
 * checksum agree, and reports a miss otherwise.
 */
#include "engine/uikit/sprite_cache.h"

#include "platform/device/cache_dir.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <span>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'F', 'M', 'S', 'P', 'R', 'T', '1', '\n'};
// Bumped when the rasteriser's output for the same SVG text changes (a new pixel format...),
// or the file's checksum does (2: taken over whole words).
constexpr std::uint32_t kFormatVersion = 2;

// Written and read as raw bytes, so its layout is the file format. Changing a field calls for a
// new kFormatVersion.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t width, height;
    std::uint64_t checksum;
};

// FNV-1a: enough to tell SVG texts and damaged files apart, cheap beside drawing them.
std::uint64_t fnv(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// The same steps over 8-byte words, then the bytes left: a start checks a megabyte or more of
// cached bitmaps, and a byte at a time made that a few milliseconds.
std::uint64_t wordChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        // Copying with memcpy avoids reading a 64-bit word through a pointer that may not be
        // aligned for it.
        std::memcpy(&word, data + i, sizeof word);
        h = (h ^ word) * 1099511628211ull;
    }
    // Carries the hash on through the tail: 20 bytes are two words and then 4 single bytes.
    return fnv(data + i, size - i, h);
}

std::uint64_t keyOf(std::string_view svg, float pixelsPerUnit) {
    // The version and the exact bits of the scale seed the hash, so a new version or another scale
    // leads to a different file name and older files are no longer looked up.
    const std::uint32_t words[2] = {kFormatVersion, std::bit_cast<std::uint32_t>(pixelsPerUnit)};
    return fnv(svg.data(), svg.size(), fnv(words, sizeof words));
}

}  // namespace

fs::path SpriteCache::defaultDir() {
    return fm::platform::userCacheDir("sprites");
}

fs::path SpriteCache::fileFor(std::string_view svg, float pixelsPerUnit) const {
    if (dir_.empty()) return {};
    char name[32];
    // Sixteen hex digits, the suffix and the terminator take 24 of the 32 characters.
    std::snprintf(name, sizeof name, "%016llx.sprite",
                  static_cast<unsigned long long>(keyOf(svg, pixelsPerUnit)));
    return dir_ / name;
}

bool SpriteCache::read(std::string_view svg, float pixelsPerUnit, int& width, int& height,
                       std::vector<std::uint8_t>& rgba) const {
    const fs::path file = fileFor(svg, pixelsPerUnit);
    if (file.empty()) return false;
    // Opening at the end lets tellg give the file size before the header is read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = static_cast<std::uintmax_t>(std::streamoff(in.tellg()));
    Header h{};
    in.seekg(0);
    if (size < sizeof h || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // Widened before multiplying, since the product of two 32-bit sizes can overflow 32 bits.
    const std::uintmax_t pixels = std::uintmax_t(h.width) * h.height * 4;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != keyOf(svg, pixelsPerUnit) ||
        h.width == 0 || h.height == 0 || h.width > 16384 || h.height > 16384 ||
        size != sizeof h + pixels)
        return false;
    // Allocated after the size check, so a damaged header cannot ask for more memory than the file
    // has bytes. The local buffer also leaves the caller's outputs untouched if the read or
    // checksum fails.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(pixels));
    if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size())) ||
        wordChecksum(data.data(), data.size()) != h.checksum)
        return false;
    width = int(h.width);
    height = int(h.height);
    rgba = std::move(data);
    return true;
}

bool SpriteCache::write(std::string_view svg, float pixelsPerUnit, int width, int height,
                        const std::vector<std::uint8_t>& rgba) const {
    const fs::path file = fileFor(svg, pixelsPerUnit);
    // read derives the pixel count from the width and height, so a buffer of another length would
    // be stored but could not be read back.
    if (file.empty() || width <= 0 || height <= 0 ||
        rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = keyOf(svg, pixelsPerUnit);
    h.width = std::uint32_t(width);
    h.height = std::uint32_t(height);
    h.checksum = wordChecksum(rgba.data(), rgba.size());
    return fm::platform::writeCacheFile(file, std::as_bytes(std::span(&h, 1)),
                                        std::as_bytes(std::span(rgba)));
}

}  // namespace eng
