/*
 * Creates a sprite's texture on first use, and again when a different sink asks.
 */
#include "engine/uikit/sprite.h"

namespace eng {

TextureId Sprite::texture(UiDrawSink& sink) const {
    if (textureSink_ != &sink) {
        texture_ = pixels.empty() ? 0 : sink.createTexture(width, height, pixels.data(), true);
        textureSink_ = &sink;
    }
    return texture_;
}

}  // namespace eng
