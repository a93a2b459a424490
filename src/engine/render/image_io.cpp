/*
 * Moves RGBA8 images between files and memory through stb, with rows bottom to top on the memory
 * side in both directions. Loading has stb flip the rows as it decodes; writing flips them into a
 * temporary buffer first. Both report failure through their bool result.
 */
#include "engine/render/image_io.h"

// Static definitions keep these stb copies private to this file, whoever else uses stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace eng {

bool loadImage(const std::filesystem::path& file, Image& out) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels makes stb expand the pixels to RGBA, so the size copied below does not
    // depend on `channels`. On failure `out` stays untouched.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

bool writePngBottomUp(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4)
        return false;
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> topDown(stride * std::size_t(height));
    // Row y lands at height - 1 - y: with height 3, row 0 goes to row 2 and row 1 stays.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[std::size_t(height - 1 - y) * stride], &rgba[std::size_t(y) * stride],
                    stride);
    return stbi_write_png(file.string().c_str(), width, height, 4, topDown.data(), int(stride)) !=
           0;
}

}  // namespace eng
