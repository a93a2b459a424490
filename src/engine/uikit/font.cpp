/*
 * Loads a TrueType face and packs its glyphs into a one-byte-per-pixel atlas as they are asked
 * for. glyph() answers from the cache or calls rasterise(), which gets room from place(); that
 * fills shelves from the bottom row up and calls grow() when the rows run out. When even the
 * largest atlas is full, wipe() empties it and packing starts again. Growing and wiping bump
 * generation_, and the dirty row range tells which rows changed since clearDirty().
 */
#include "engine/uikit/font.h"

#include "base/log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace eng {

// `info` points into `bytes`, so the buffer must stay unchanged for as long as the face is used.
struct Font::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

// Needs `i` to be inside `s`, as the first byte is read without a check.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // (10xxxxxx) matches none and gives -1.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC: E2 & 0x0F = 2, then (2 << 6) |
    // 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC, the euro sign.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Stops at the offending byte rather than after it, so a valid character following a
            // cut-off sequence is still decoded.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

Font::Font() : atlas_(static_cast<std::size_t>(kAtlasSize) * kFirstAtlasHeight, 0) {
    // Pixel (0,0) is fully opaque: untextured quads may sample it.
    atlas_[0] = 255;
    // Marks all rows as changed, so the first upload covers the whole atlas.
    dirtyEnd_ = atlasHeight_;
}

Font::~Font() = default;

bool Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("font {}: cannot open the file; text will not be drawn", path);
        return false;
    }
    auto face = std::make_unique<Face>();
    // One read of the whole file: a font is most of a megabyte, too much to take a byte at a time.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    face->bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(face->bytes.data()), static_cast<std::streamsize>(size));
    if (size <= 0 || !in) {
        log::error("font {}: cannot read the file; text will not be drawn", path);
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        log::error("font {}: not a TrueType font; text will not be drawn", path);
        return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // Replaced only after every check has passed: a failed load leaves the previous face in use.
    face_ = std::move(face);
    glyphs_.clear();
    return true;
}

namespace {
float pixelScale(const stbtt_fontinfo& info, int pixelSize) {
    // Sized by the em square so that a font size means the same as in layout tools.
    return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
}
}  // namespace

float Font::ascent(int px) const {
    return face_ ? face_->ascent * pixelScale(face_->info, px) : 0;
}
float Font::descent(int px) const {
    return face_ ? face_->descent * pixelScale(face_->info, px) : 0;
}
float Font::lineHeight(int px) const {
    if (!face_) return 0;
    // The descent is negative, so subtracting it adds its depth: 800 - (-200) + 0 is 1000 font
    // units.
    return (face_->ascent - face_->descent + face_->lineGap) * pixelScale(face_->info, px);
}

// The reference stays good until the cache is cleared, by load() or by a wipe when a later glyph
// finds no room. Copy the glyph if it must outlast further calls.
const Glyph& Font::glyph(char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The clamped size fits in the low 16 bits, so keys cannot collide: 'A' (65) at 20 pixels
    // gives 65 * 65536 + 20.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(key, rasterise(cp, pixelSize)).first->second;
}

Glyph Font::rasterise(char32_t cp, int px) {
    Glyph g;
    if (!face_) return g;
    const stbtt_fontinfo& info = face_->info;
    const float scale = pixelScale(info, px);
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = advance * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has no bitmap but still needs its advance, so it takes no atlas room.
    if (w <= 0 || h <= 0) return g;
    int ax, ay;
    if (!place(w, h, ax, ay)) {
        log::warn("font atlas full; clearing it (glyphs are rasterised again as needed)");
        wipe();
        // Failing in an empty atlas means the glyph is too large for it; it then keeps its advance
        // and draws nothing.
        if (!place(w, h, ax, ay)) return g;
    }
    scratch_.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&info, scratch_.data(), w, h, w, scale, scale, index);
    for (int row = 0; row < h; ++row) {
        // stb writes top to bottom; the atlas is stored bottom to top.
        const int dstRow = ay + (h - 1 - row);
        for (int col = 0; col < w; ++col)
            atlas_[static_cast<std::size_t>(dstRow) * kAtlasSize + ax + col] =
                scratch_[static_cast<std::size_t>(row) * w + col];
    }
    dirtyFirst_ = std::min(dirtyFirst_, ay);
    dirtyEnd_ = std::max(dirtyEnd_, ay + h);
    // stb measures y downwards, so the bitmap's bottom edge y1 is negated: a descender reaching 3
    // pixels below the baseline gives -3.
    g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    // Read after place(), which may have made the atlas taller.
    const float invW = 1.0f / kAtlasSize, invH = 1.0f / static_cast<float>(atlasHeight_);
    g.uv0 = {ax * invW, ay * invH};
    g.uv1 = {(ax + w) * invW, (ay + h) * invH};
    return g;
}

bool Font::place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    // One empty pixel separates neighbours, so filtering does not pick up the next glyph. With
    // shelfX_ at 1000 a 30-pixel glyph needs 1031 columns, so a new shelf starts above the tallest
    // glyph of this one.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > atlasHeight_ && !grow(shelfY_ + h + 1)) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool Font::grow(int rows) {
    if (rows > kAtlasSize) return false;
    const int old = atlasHeight_;
    while (atlasHeight_ < rows)
        atlasHeight_ *= 2;
    // The width is fixed and rows are stored bottom first, so resizing appends empty rows on top
    // and existing pixels stay in place.
    atlas_.resize(static_cast<std::size_t>(kAtlasSize) * atlasHeight_, 0);
    // Same pixels, taller texture: v shrinks by the ratio; u stays.
    const float ratio = static_cast<float>(old) / static_cast<float>(atlasHeight_);
    // Growing from 128 to 256 rows halves v: a glyph edge at 0.5 moves to 0.25.
    for (auto& [key, g] : glyphs_) {
        g.uv0.y *= ratio;
        g.uv1.y *= ratio;
    }
    dirtyFirst_ = 0;
    dirtyEnd_ = atlasHeight_;
    ++generation_;
    return true;
}

void Font::wipe() {
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), std::uint8_t(0));
    atlas_[0] = 255;
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyFirst_ = 0;
    dirtyEnd_ = atlasHeight_;
    ++generation_;
}

void Font::atlasRgba(int first, int end, std::vector<std::uint8_t>& out) const {
    first = std::clamp(first, 0, atlasHeight_);
    // Clamping to at least `first` turns a reversed range into an empty one.
    end = std::clamp(end, first, atlasHeight_);
    const auto begin = atlas_.begin() + static_cast<std::ptrdiff_t>(first) * kAtlasSize;
    const auto stop = atlas_.begin() + static_cast<std::ptrdiff_t>(end) * kAtlasSize;
    out.resize(static_cast<std::size_t>(stop - begin) * 4);
    auto rgba = out.begin();
    for (auto a = begin; a != stop; ++a) {
        // White everywhere so the texture can be tinted; coverage lives in alpha only.
        *rgba++ = 255;
        *rgba++ = 255;
        *rgba++ = 255;
        *rgba++ = *a;
    }
}

void Font::clearDirty() {
    // An inverted range, so the min and max in rasterise() start afresh: a glyph at row 20 with
    // height 12 gives exactly [20, 32).
    dirtyFirst_ = atlasHeight_;
    dirtyEnd_ = 0;
}

}  // namespace eng
