/*
 * Splits text into byte ranges with pixel widths in one forward pass, adding up glyph advances.
 * LineState remembers the latest space on the current line, so an overflowing word can be moved
 * down without measuring it again.
 */
#include "engine/uikit/text_layout.h"

namespace eng {

namespace {
// The line being built. hasContent stays false until a character other than a space or line feed
// is added, which stops a break before the first letter.
struct LineState {
    std::uint32_t begin = 0;
    float width = 0;
    bool hasContent = false;
    // The last space seen on this line: where it starts, and the widths before and after it.
    std::uint32_t spaceAt = 0;
    float widthBeforeSpace = 0;
    float widthAfterSpace = 0;
    bool hasSpace = false;
};
}  // namespace

void breakLines(Font& font, std::string_view text, int pixelSize, float wrapWidth,
                std::vector<TextLine>& out) {
    out.clear();
    LineState line;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto at = static_cast<std::uint32_t>(i);
        const char32_t cp = decodeUtf8(text, i);
        const auto next = static_cast<std::uint32_t>(i);
        if (cp == U'\n') {
            out.push_back({line.begin, at, line.width});
            line = LineState{next};
            continue;
        }
        const float advance = font.glyph(cp, pixelSize).advance;
        // Spaces are not tested against the wrap width, so they may run past it; the next letter
        // triggers the break.
        if (cp == U' ') {
            line.spaceAt = at;
            line.widthBeforeSpace = line.width;
            line.widthAfterSpace = line.width + advance;
            line.hasSpace = true;
        } else if (wrapWidth > 0 && line.hasContent && line.width + advance > wrapWidth) {
            if (line.hasSpace) {
                // Move the current word to the next line; the space itself is dropped.
                out.push_back({line.begin, line.spaceAt, line.widthBeforeSpace});
                // With advances of 10 and a wrap width of 45, "ab cd" overflows at d. The line
                // "ab" is stored with width 20, and c carries over 40 - 30 = 10 before d is added.
                const float carried = line.width - line.widthAfterSpace;
                line = LineState{line.spaceAt + 1, carried, true};
            } else {
                // With no space to break at, the line ends before this letter, which starts the
                // next one.
                out.push_back({line.begin, at, line.width});
                line = LineState{at};
            }
        }
        line.width += advance;
        if (cp != U' ') line.hasContent = true;
    }
    // Runs even for empty text or after a final line feed, so the result has at least one line.
    out.push_back({line.begin, static_cast<std::uint32_t>(text.size()), line.width});
}

}  // namespace eng
