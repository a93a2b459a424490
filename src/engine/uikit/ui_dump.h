// The visible interface as JSON (--ui-dump): what scripts and tests read back after driving it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

class GameObject;
class UiSystem;

/// "Root/Child/Grandchild": the scene path clicks and dumps name an object by.
std::string uiPath(const GameObject& go);

/// {"frame": N, "screen": [w, h], "elements": [{"path", "name", "kind", "text",
/// "interactable", "rect": [x, y, width, height]}, ...]} for every element drawn on a screen
/// canvas, front-most last: buttons, texts and images that are active, enabled, not fully
/// transparent and not wholly clipped or off screen. Kind is "button", "text" or "image";
/// "text" is a text's string or a button's first label; "interactable" is given for buttons.
/// Rectangles are window pixels, origin bottom-left, before clipping. Lays out first.
std::string uiDumpJson(UiSystem& ui, std::int64_t frame);

/// Writes uiDumpJson to `file`; false with `error` set when it cannot be written.
bool writeUiDump(UiSystem& ui, std::int64_t frame, const std::filesystem::path& file,
                 std::string& error);

}  // namespace eng
