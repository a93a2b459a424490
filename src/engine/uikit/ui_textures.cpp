#include "engine/uikit/ui_textures.h"

#include "engine/uikit/font.h"
#include "engine/uikit/sprite.h"

namespace eng {

void UiTextures::setSink(UiDrawSink* sink) {
    sink_ = sink;
}

TextureId UiTextures::sprite(const Sprite* sprite) const {
    if (!sink_ || !sprite) return 0;
    return sprite->texture(*sink_);
}

TextureId UiTextures::fontAtlas() {
    if (!sink_) return 0;
    if (atlasSink_ != sink_) {
        // A temporary copy: the texture keeps its own, the font only the coverage.
        std::vector<std::uint8_t> rgba;
        font_.atlasRgba(0, Font::kAtlasSize, rgba);
        atlas_ = sink_->createTexture(Font::kAtlasSize, Font::kAtlasSize, rgba.data(), true);
        atlasSink_ = sink_;
        font_.clearDirty();
    }
    return atlas_;
}

void UiTextures::flush() {
    if (!sink_ || atlasSink_ != sink_) return;
    const int first = font_.dirtyFirstRow(), end = font_.dirtyEndRow();
    if (first >= end) return;
    // Only when glyphs were added: a frame that draws known glyphs allocates nothing here.
    std::vector<std::uint8_t> rgba;
    font_.atlasRgba(first, end, rgba);
    sink_->updateTexture(atlas_, 0, first, Font::kAtlasSize, end - first, rgba.data());
    font_.clearDirty();
}

}  // namespace eng
