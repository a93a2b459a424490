// Key codes, gamepad controls and their names as scripts and data/input.json write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Letters, digits and punctuation are their ASCII codes (lower case); Escape is 27.
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F11 = 292,
    F12 = 293,
    LeftShift = 304,
    RightShift = 303,
    LeftControl = 306,
    RightControl = 305,
    LeftAlt = 308,
    RightAlt = 307,
    // The mouse buttons other than the left one, which is a pointer.
    MouseRight = 324,
    MouseMiddle = 325,
};
inline constexpr int kKeyCount = 512;

/// Gamepad buttons in SDL game-controller order.
enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kPadButtonCount = 15;

/// Gamepad axes in SDL game-controller order; sticks in [-1, 1] with +Y down as SDL reports
/// them, triggers in [0, 1].
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

/// "Escape", "Space", "Return", "A".."Z", "0".."9", "UpArrow", "F1".."F12", ...
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);
std::optional<PadButton> padButtonFromName(std::string_view name);
/// The name padButtonFromName reads, or "?" for a value outside the enum.
std::string padButtonName(PadButton button);
std::optional<PadAxis> padAxisFromName(std::string_view name);

}  // namespace eng
