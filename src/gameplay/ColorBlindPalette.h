// ColorBlindPalette: the saved colour-blind palette switch and what it gives: colours safe for
// the common colour-vision deficiencies (the Okabe-Ito set) and a mark per hit quality.
#pragma once

#include "base/maths.h"

#include <optional>
#include <string_view>

namespace eng {
class World;
}

namespace fm {

enum class HIT_TYPE;

/// Off until the player turns it on in the settings. Targets, hit texts and the result stars
/// read it: each PaletteSwap when its level starts and whenever the switch changes, each hit
/// text when it is shown.
class ColorBlindPalette {
public:
    static constexpr const char* kSavedKey = "ColorBlindPalette";

    static constexpr eng::Color kBlack{0, 0, 0, 1};
    static constexpr eng::Color kWhite{1, 1, 1, 1};
    static constexpr eng::Color kOrange{230 / 255.f, 159 / 255.f, 0, 1};
    static constexpr eng::Color kSkyBlue{86 / 255.f, 180 / 255.f, 233 / 255.f, 1};
    static constexpr eng::Color kBluishGreen{0, 158 / 255.f, 115 / 255.f, 1};
    static constexpr eng::Color kYellow{240 / 255.f, 228 / 255.f, 66 / 255.f, 1};
    static constexpr eng::Color kBlue{0, 114 / 255.f, 178 / 255.f, 1};
    static constexpr eng::Color kVermillion{213 / 255.f, 94 / 255.f, 0, 1};
    static constexpr eng::Color kReddishPurple{204 / 255.f, 121 / 255.f, 167 / 255.f, 1};

    /// The saved switch; false without a saved-value store.
    static bool enabled(eng::World& world);
    /// Saves the switch and applies it at once to every PaletteSwap of the loaded scenes.
    static void setEnabled(eng::World& world, bool on);
    /// Puts every PaletteSwap of the loaded scenes, inactive ones included, in palette `on`.
    static void applyToScene(eng::World& world, bool on);

    /// The palette colour named "Black", "White", "Orange", "SkyBlue", "BluishGreen", "Yellow",
    /// "Blue", "Vermillion" or "ReddishPurple"; nothing for another name.
    static std::optional<eng::Color> color(std::string_view name);
    /// Yellow for a perfect hit, sky blue for a normal one, vermillion for an almost.
    static eng::Color hitColor(HIT_TYPE type);
    /// A shape telling the hit quality without colour: a star for perfect, a disc for normal,
    /// a triangle for almost; empty for damage.
    static std::string_view hitMark(HIT_TYPE type);
};

}  // namespace fm
