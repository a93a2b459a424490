/*
 * Translates keys, pad buttons and pad axes to and from their text names, without keeping any
 * state. Keys go through a name table first, then through rules for single characters and function
 * keys. Pad buttons and axes use arrays indexed by the enum value, so the array order is part of
 * the mapping.
 */
#include "engine/input/keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {
// Read in both directions, so one new row serves keyFromName and keyName alike. Letters, digits
// and F1 to F12 are left out because both functions compute them.
constexpr std::pair<std::string_view, Key> kNamedKeys[] = {
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Return", Key::Return},
    {"Escape", Key::Escape},
    {"Space", Key::Space},
    {"Delete", Key::Delete},
    {"UpArrow", Key::UpArrow},
    {"DownArrow", Key::DownArrow},
    {"RightArrow", Key::RightArrow},
    {"LeftArrow", Key::LeftArrow},
    {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl},
    {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
    {"MouseRight", Key::MouseRight},
    {"MouseMiddle", Key::MouseMiddle},
};
// Position i names PadButton(i), so the order must follow the enum exactly.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {"A",
                                                                        "B",
                                                                        "X",
                                                                        "Y",
                                                                        "Back",
                                                                        "Guide",
                                                                        "Start",
                                                                        "LeftStick",
                                                                        "RightStick",
                                                                        "LeftShoulder",
                                                                        "RightShoulder",
                                                                        "DpadUp",
                                                                        "DpadDown",
                                                                        "DpadLeft",
                                                                        "DpadRight"};
// Indexed by PadAxis value in the same way.
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (auto [n, k] : kNamedKeys)
        if (n == name) return k;
    // Either case of a letter gives the lower-case code: "R" and "r" both give 114. The unsigned
    // char casts matter because the cctype functions are undefined for negative char values.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return Key(std::tolower(static_cast<unsigned char>(name[0])));
    // A lone "F" never gets here, since the rule above has taken it as the letter key. "F11" gives
    // 282 + 11 - 1 = 292, while "F0" and "F13" end as no key.
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
    }
    return std::nullopt;
}

std::string keyName(Key key) {
    for (auto [n, k] : kNamedKeys)
        if (k == key) return std::string(n);
    int code = int(key);
    if (code >= int(Key::F1) && code <= int(Key::F12))
        return "F" + std::to_string(code - int(Key::F1) + 1);
    // Space (32) and Delete (127) were already answered by the table, so this covers codes 33 to
    // 126. Code 114 comes out as "R".
    if (code > 32 && code < 127) return std::string(1, char(std::toupper(code)));
    return std::to_string(code);
}

std::string padButtonName(PadButton button) {
    // An enum class can hold any int through a cast, so the index is checked before it reaches the
    // array.
    const int i = int(button);
    return i >= 0 && i < kPadButtonCount ? std::string(kButtonNames[std::size_t(i)]) : "?";
}

// The match is exact, case included: "dpadup" finds nothing.
std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i)
        if (kButtonNames[i] == name) return PadButton(i);
    return std::nullopt;
}

std::optional<PadAxis> padAxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return PadAxis(i);
    return std::nullopt;
}

}  // namespace eng
