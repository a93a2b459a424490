// Sprite: an RGBA image for the UI, with the borders a sliced image keeps unscaled.
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Sprite {
public:
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    int width = 0;  // pixels
    int height = 0;
    /// RGBA8, rows bottom to top.
    std::vector<std::uint8_t> pixels;
    /// Canvas units per side: left, bottom, right, top; kept unscaled when sliced.
    Vec4 border{0, 0, 0, 0};
    /// Pixels per canvas unit of the bitmap (sprites are rasterised above 1 to stay crisp).
    float pixelsPerUnit = 1;

    /// Size in canvas units at its natural resolution.
    Vec2 size() const {
        return Vec2(static_cast<float>(width), static_cast<float>(height)) / pixelsPerUnit;
    }

    /// The renderer's texture for this sprite, created on first use with that sink.
    TextureId texture(UiDrawSink& sink) const;

private:
    mutable TextureId texture_ = 0;
    mutable const UiDrawSink* textureSink_ = nullptr;
};

}  // namespace eng
