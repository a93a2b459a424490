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
        atlas_ = sink_->createTexture(Font::kAtlasSize, Font::kAtlasSize,
                                      font_.atlasPixels().data(), true);
        atlasSink_ = sink_;
        font_.clearDirty();
    }
    return atlas_;
}

void UiTextures::flush() {
    if (!sink_ || atlasSink_ != sink_) return;
    const int first = font_.dirtyFirstRow(), end = font_.dirtyEndRow();
    if (first >= end) return;
    const auto offset = static_cast<std::size_t>(first) * Font::kAtlasSize * 4;
    sink_->updateTexture(atlas_, 0, first, Font::kAtlasSize, end - first,
                         font_.atlasPixels().data() + offset);
    font_.clearDirty();
}

}  // namespace eng
