// The layout pass: size fitters and layout groups, widths for the whole tree, then heights.
#pragma once

namespace eng {

class GameObject;
class Canvas;
struct UiParts;

/// Minimum, preferred and flexible size of an element along axis 0 (x) or 1 (y), as a layout
/// group sees it: a LayoutElement's values win over the content's (group, text, image).
float layoutMinSize(const GameObject& go, int axis);
float layoutPreferredSize(const GameObject& go, int axis);
float layoutFlexibleSize(const GameObject& go, int axis);
/// The same, for parts already looked up.
float layoutMinSize(const UiParts& parts, int axis);
float layoutPreferredSize(const UiParts& parts, int axis);
float layoutFlexibleSize(const UiParts& parts, int axis);

/// Lays out one root canvas.
void runLayout(const Canvas& canvas);

}  // namespace eng
