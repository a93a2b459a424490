// Text: a string drawn with the UI font, wrapped and aligned in its rectangle.
#pragma once

#include "engine/uikit/graphic.h"

#include <string>

namespace eng {

class UiSystem;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    float lineSpacing = 1.0f;

    static void describe(TypeInfo<Text>& t);

    void setText(std::string value) { text = std::move(value); }
    const std::string& getText() const { return text; }

    /// Width of the longest line laid out without wrapping, canvas units.
    float preferredWidth() const;
    /// Height of the lines laid out wrapped at the current rectangle width.
    float preferredHeight() const;

    float preferredSize(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }
    void populate(UiMeshBuilder& out, const Rect& rect, float pixelScale) const override;

private:
    /// The UI system, looked up on first use (layout measures texts every frame).
    UiSystem* system() const;

    mutable UiSystem* ui_ = nullptr;
};

}  // namespace eng
