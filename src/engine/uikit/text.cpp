/*
 * Measures a string for layout and turns it into quads for drawing, both through the same steps.
 * The font size becomes a whole number of pixels, breakLines splits the string into a scratch
 * vector held by UiTextures, and pixel measures are divided by the scale to return to canvas
 * units. The preferred sizes take their scale from the parent canvas, while populate is handed one
 * by its caller. Because that scratch vector is shared, its lines must be used before another text
 * is laid out.
 */
#include "engine/uikit/text.h"

#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/text_layout.h"
#include "engine/uikit/ui_mesh.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/ui_textures.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Text::describe(TypeInfo<Text>& t) {
    t.base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
        .field("horizontalOverflow", &Text::horizontalOverflow, {"Wrap", "Overflow"})
        .field("verticalOverflow", &Text::verticalOverflow, {"Truncate", "Overflow"})
        .field("lineSpacing", &Text::lineSpacing)
        .method("SetText", &Text::setText);
}

namespace {
// Rounds to the nearest pixel and keeps at least 1, so a tiny scale cannot ask the font for size
// zero. Size 14 at scale 1.25 is 17.5, which becomes 18.
int pixelSizeFor(int fontSize, float pixelScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
}
float scaleOf(const Text& t) {
    const Canvas* c = t.gameObject().getComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

UiSystem* Text::system() const {
    // A failed lookup leaves ui_ null, so the next call tries again.
    if (!ui_) ui_ = world().subsystem<UiSystem>();
    return ui_;
}

float Text::preferredWidth() const {
    UiSystem* ui = system();
    if (!ui || !ui->font().loaded()) return 0;
    const float scale = scaleOf(*this);
    auto& lines = ui->textures().lineScratch();
    breakLines(ui->font(), text, pixelSizeFor(fontSize, scale), 0, lines);
    float widest = 0;
    for (const TextLine& l : lines)
        widest = std::max(widest, l.width);
    return widest / scale;
}

float Text::preferredHeight() const {
    UiSystem* ui = system();
    if (!ui || !ui->font().loaded()) return 0;
    const float scale = scaleOf(*this);
    const int px = pixelSizeFor(fontSize, scale);
    const RectTransform* rt = rectTransform();
    // The rectangle is in canvas units but breakLines works in pixels, hence the multiplication.
    // Zero turns wrapping off, which also covers an object with no RectTransform.
    const float wrap =
        horizontalOverflow == HorizontalWrap::Wrap && rt ? rt->canvasRect().width() * scale : 0;
    auto& lines = ui->textures().lineScratch();
    breakLines(ui->font(), text, px, wrap, lines);
    // Empty text still measures one line high, because breakLines yields one empty line for it.
    return static_cast<float>(lines.size()) * ui->font().lineHeight(px) * lineSpacing / scale;
}

void Text::populate(UiMeshBuilder& out, const Rect& rect, float pixelScale) const {
    UiTextures* textures = out.textures();
    if (!textures || text.empty() || !textures->font().loaded()) return;
    Font& font = textures->font();
    const int px = pixelSizeFor(fontSize, pixelScale);
    const float wrap = horizontalOverflow == HorizontalWrap::Wrap ? rect.width() * pixelScale : 0;
    auto& lines = textures->lineScratch();
    breakLines(font, text, px, wrap, lines);

    const float inv = 1.0f / pixelScale;
    const float lineHeight = font.lineHeight(px) * lineSpacing * inv;
    const float total = static_cast<float>(lines.size()) * lineHeight;
    // The enum lists three columns for each of three rows, so its order matters here: MiddleRight
    // is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + total * 0.5f;
    if (row == 2) top = rect.min.y + total;

    out.setTexture(textures->fontAtlas());
    const Color c = drawColor();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Y grows upwards, so later lines subtract more. The k > 0 test below keeps the first line
        // even in a rectangle too low for it.
        const float baseline = top - font.ascent(px) * inv - static_cast<float>(k) * lineHeight;
        // Truncation drops whole lines that would reach below the rectangle.
        if (verticalOverflow == VerticalWrap::Truncate && k > 0 &&
            baseline + font.descent(px) * inv < rect.min.y - 0.5f)
            break;
        const TextLine& line = lines[k];
        const float width = line.width * inv;
        float x = column == 0   ? rect.min.x
                  : column == 1 ? rect.center().x - width * 0.5f
                                : rect.max.x - width;
        std::string_view view(text);
        // The loop has no increment of its own: decodeUtf8 moves i past the character it reads.
        for (std::size_t i = line.begin; i < line.end;) {
            const Glyph g = font.glyph(decodeUtf8(view, i), px);
            if (g.size.x > 0) {
                const Vec2 p0{x + g.offset.x * inv, baseline + g.offset.y * inv};
                out.quad(p0, p0 + g.size * inv, g.uv0, g.uv1, c);
            }
            x += g.advance * inv;
        }
    }
}

}  // namespace eng
