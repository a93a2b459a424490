// Loads UI sprites from data/ui: SVG files rasterised with librsvg, borders from sprites.json.
#pragma once

#include "engine/uikit/sprite.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

/// Rasterises `<dir>/<name>.svg` at `pixelsPerUnit` pixels per SVG unit, so sprites stay crisp
/// on large screens. Slicing borders (SVG units) come from `<dir>/sprites.json` when it names
/// the sprite: { "panel": { "border": [24, 24, 24, 24] } }. Null with `error` set on failure.
std::shared_ptr<Sprite> loadSvgSprite(const std::filesystem::path& dir, const std::string& name,
                                      float pixelsPerUnit, std::string& error);

/// Converts cairo's premultiplied BGRA rows (top to bottom) to straight RGBA rows bottom to top.
void unpremultiplyFlip(const unsigned char* bgra, int width, int height, int stride,
                       std::uint8_t* rgbaOut);

}  // namespace eng
