// Image files: PNG screenshots out, texture images in (stb_image / stb_image_write).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

/// RGBA8 pixels, rows bottom to top (the way GL stores them).
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Reads a PNG, JPEG or other stb-readable file; false when it cannot.
bool loadImage(const std::filesystem::path& file, Image& out);
/// Writes RGBA8 rows given bottom to top as a PNG (stored top to bottom, as viewers expect).
bool writePngBottomUp(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba);

}  // namespace eng
