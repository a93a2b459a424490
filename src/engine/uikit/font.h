// Font: a TrueType face rasterised on demand into one cached glyph atlas.
#pragma once

#include "base/maths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

/// One rasterised glyph at one pixel size; positions in pixels, y up from the baseline.
struct Glyph {
    float advance = 0;
    Vec2 offset{0, 0};  // lower-left corner of the bitmap relative to the pen position
    Vec2 size{0, 0};
    Vec2 uv0{0, 0}, uv1{0, 0};
};

/// Decodes the code point starting at `i` and moves `i` past it; bad bytes read as U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& i);

class Font {
public:
    /// The atlas is this wide, and grows in height (doubling) up to this as glyphs need rows.
    static constexpr int kAtlasSize = 1024;
    static constexpr int kFirstAtlasHeight = 128;

    Font();
    ~Font();
    /// Reads a .ttf file; false (logged) when it cannot be read or parsed.
    bool load(const std::string& path);
    bool loaded() const { return face_ != nullptr; }

    /// The glyph of `cp` at `pixelSize`, rasterised into the atlas the first time.
    const Glyph& glyph(char32_t cp, int pixelSize);
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;  // negative: below the baseline
    float lineHeight(int pixelSize) const;

    /// Atlas coverage, kAtlasSize × atlasHeight() bytes, one per pixel, rows bottom to top.
    const std::vector<std::uint8_t>& atlasCoverage() const { return atlas_; }
    int atlasHeight() const { return atlasHeight_; }
    /// Rows [first, end) of the atlas as the texture holds them: RGBA8, white with the coverage
    /// in alpha. Kept as coverage only, the atlas takes a quarter of the memory.
    void atlasRgba(int first, int end, std::vector<std::uint8_t>& out) const;
    /// Rows changed since the last clearDirty(), as [first, last); empty when first >= last.
    int dirtyFirstRow() const { return dirtyFirst_; }
    int dirtyEndRow() const { return dirtyEnd_; }
    void clearDirty();
    /// Bumped when glyphs moved in the atlas: it grew (their texture coordinates changed) or,
    /// full at its largest, it was wiped. Quads made before then are stale.
    std::uint32_t generation() const { return generation_; }

private:
    struct Face;
    Glyph rasterise(char32_t cp, int pixelSize);
    bool place(int w, int h, int& x, int& y);
    /// Doubles the height until `rows` fit; false when they cannot.
    bool grow(int rows);
    void wipe();

    std::unique_ptr<Face> face_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> atlas_;  // coverage
    std::vector<std::uint8_t> scratch_;
    int atlasHeight_ = kFirstAtlasHeight;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyEnd_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
