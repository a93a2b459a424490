// SpriteCache: rasterised SVG sprites kept on disk between runs, so that a start draws only the
// sprites no earlier run drew (and leaves the SVG renderer's code and its libraries unread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

/// One file per sprite bitmap, named after a hash of the SVG text and the pixel scale. Files are
/// written whole under a temporary name and then renamed; one that is short, damaged or from
/// other SVG text is ignored (the sprite is drawn again and the file replaced).
class SpriteCache {
public:
    /// Keeps nothing when `dir` is empty.
    explicit SpriteCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// $XDG_CACHE_HOME/fletchmoor/sprites, else $HOME/.cache/fletchmoor/sprites; empty when
    /// neither names an absolute folder.
    static std::filesystem::path defaultDir();

    /// The bitmap stored for this SVG text at this scale: RGBA rows as the sprite keeps them.
    bool read(std::string_view svg, float pixelsPerUnit, int& width, int& height,
              std::vector<std::uint8_t>& rgba) const;
    /// Stores it; false (nothing left behind) when the folder cannot be written.
    bool write(std::string_view svg, float pixelsPerUnit, int width, int height,
               const std::vector<std::uint8_t>& rgba) const;
    /// The file for this SVG text at this scale (empty without a folder).
    std::filesystem::path fileFor(std::string_view svg, float pixelsPerUnit) const;

private:
    std::filesystem::path dir_;
};

}  // namespace eng
