// Line breaking and glyph placement shared by Text drawing and preferred sizes.
#pragma once

#include "engine/uikit/font.h"
#include "engine/uikit/rect_transform.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

/// One laid-out line: bytes [begin, end) of the text and its width in pixels.
struct TextLine {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float width = 0;
};

/// Breaks at line feeds and, when `wrapWidth` > 0 (pixels), before the word that would cross
/// it; a word longer than the width breaks between letters. Clears `out` first.
void breakLines(Font& font, std::string_view text, int pixelSize, float wrapWidth,
                std::vector<TextLine>& out);

}  // namespace eng
