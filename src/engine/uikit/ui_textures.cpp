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
    const int height = font_.atlasHeight();
    if (atlasSink_ != sink_ || atlasHeight_ != height) {
        // Made anew when the font's atlas grew; the old one goes once its draws are issued
        // (those quads were made for it).
        if (atlasSink_ == sink_ && atlas_ != 0) sink_->destroyTexture(atlas_);
        // A temporary copy: the texture keeps its own, the font only the coverage.
        std::vector<std::uint8_t> rgba;
        font_.atlasRgba(0, height, rgba);
        atlas_ = sink_->createTexture(Font::kAtlasSize, height, rgba.data(), true);
        atlasSink_ = sink_;
        atlasHeight_ = height;
        font_.clearDirty();
    }
    return atlas_;
}

void UiTextures::flush() {
    if (!sink_ || atlasSink_ != sink_) return;
    if (atlasHeight_ != font_.atlasHeight()) {
        fontAtlas();
        return;
    }
    const int first = font_.dirtyFirstRow(), end = font_.dirtyEndRow();
    if (first >= end) return;
    // Only when glyphs were added: a frame that draws known glyphs allocates nothing here.
    std::vector<std::uint8_t> rgba;
    font_.atlasRgba(first, end, rgba);
    sink_->updateTexture(atlas_, 0, first, Font::kAtlasSize, end - first, rgba.data());
    font_.clearDirty();
}

}  // namespace eng
