// UiTextures: hands the UI the renderer's textures for sprites and the glyph atlas.
#pragma once

#include "engine/render/ui_draw.h"
#include "engine/uikit/text_layout.h"

#include <vector>

namespace eng {

class Font;
class Sprite;

/// Without a sink (layout or geometry only) every texture reads as 0, the white texture.
class UiTextures {
public:
    explicit UiTextures(Font& font) : font_(font) {}
    void setSink(UiDrawSink* sink);
    UiDrawSink* sink() const { return sink_; }
    Font& font() const { return font_; }

    TextureId sprite(const Sprite* sprite) const;
    TextureId fontAtlas();
    /// Uploads glyphs rasterised since the last upload (or the whole atlas anew when it grew);
    /// call before drawing.
    void flush();
    /// Reused by text layout so drawing does not allocate.
    std::vector<TextLine>& lineScratch() { return lines_; }

private:
    Font& font_;
    UiDrawSink* sink_ = nullptr;
    UiDrawSink* atlasSink_ = nullptr;
    TextureId atlas_ = 0;
    int atlasHeight_ = 0;  // of atlas_
    std::vector<TextLine> lines_;
};

}  // namespace eng
