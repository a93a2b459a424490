// Loads UI sprites from data/ui: SVG files rasterised with librsvg, borders from sprites.json.
#pragma once

#include "base/read_context.h"
#include "engine/uikit/sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace eng {

class SpriteCache;

/// Rasterises `<dir>/<name>.svg` at `pixelsPerUnit` pixels per SVG unit, so sprites stay crisp
/// on large screens. Slicing borders (SVG units) come from `<dir>/sprites.json` when it names
/// the sprite: { "panel": { "border": [24, 24, 24, 24] } }. Null with `error` set on failure.
/// With a cache, a bitmap an earlier run drew from the same SVG text is read back instead.
std::shared_ptr<Sprite> loadSvgSprite(const std::filesystem::path& dir, const std::string& name,
                                      float pixelsPerUnit, std::string& error,
                                      const SpriteCache* cache = nullptr);

/// Every entry of a sprites.json text: {"panel": {"border": [24, 24, 24, 24]}, ...}; an entry
/// without a border, or a bad one (recorded in `ctx`), has none. Never throws.
std::map<std::string, Vec4> parseSpriteBorders(std::string_view text, ReadContext& ctx);
/// The same from the file.
std::map<std::string, Vec4> readSpriteBorders(const std::filesystem::path& file, ReadContext& ctx);
/// The border of sprite `name` in a sprites.json text; only that entry is read and checked.
Vec4 spriteBorder(std::string_view text, const std::string& name, ReadContext& ctx);

/// Converts cairo's premultiplied BGRA rows (top to bottom) to straight RGBA rows bottom to top.
void unpremultiplyFlip(const unsigned char* bgra, int width, int height, int stride,
                       std::uint8_t* rgbaOut);

}  // namespace eng
