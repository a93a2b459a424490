/*
 * Keeps the colour-blind switch in the saved values and passes changes on to the scene. Nothing is
 * cached here: enabled reads the store on each call, while setEnabled writes it and then has the
 * PaletteSwap objects recolour themselves. The remaining functions are plain lookups from a name
 * or hit type to a fixed colour or mark, and they do not look at the switch.
 */
#include "gameplay/ColorBlindPalette.h"

#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/world.h"
#include "gameplay/PaletteSwap.h"
#include "gameplay/SimpleTarget.h"

namespace fm {

namespace {

struct NamedColor {
    std::string_view name;
    eng::Color color;
};
constexpr NamedColor kNamed[] = {{"Black", ColorBlindPalette::kBlack},
                                 {"White", ColorBlindPalette::kWhite},
                                 {"Orange", ColorBlindPalette::kOrange},
                                 {"SkyBlue", ColorBlindPalette::kSkyBlue},
                                 {"BluishGreen", ColorBlindPalette::kBluishGreen},
                                 {"Yellow", ColorBlindPalette::kYellow},
                                 {"Blue", ColorBlindPalette::kBlue},
                                 {"Vermillion", ColorBlindPalette::kVermillion},
                                 {"ReddishPurple", ColorBlindPalette::kReddishPurple}};
}  // namespace

bool ColorBlindPalette::enabled(eng::World& world) {
    SaverManager* saver = saverOf(world);
    return saver && saver->getBoolParameter(kSavedKey, false);
}

// Without a store the scene still changes, but nothing is remembered and enabled goes on returning
// false.
void ColorBlindPalette::setEnabled(eng::World& world, bool on) {
    if (SaverManager* saver = saverOf(world)) saver->saveBoolParameter(kSavedKey, on);
    applyToScene(world, on);
}

void ColorBlindPalette::applyToScene(eng::World& world, bool on) {
    for (PaletteSwap* swap : world.findObjectsOfType<PaletteSwap>(true))
        swap->apply(on);
}

std::optional<eng::Color> ColorBlindPalette::color(std::string_view name) {
    // The match is exact, case included: "SkyBlue" is found, "skyblue" is not.
    for (const NamedColor& c : kNamed)
        if (c.name == name) return c.color;
    return std::nullopt;
}

eng::Color ColorBlindPalette::hitColor(HIT_TYPE type) {
    switch (type) {
        case HIT_TYPE::PERFECT:
            return kYellow;
        case HIT_TYPE::NORMAL:
            return kSkyBlue;
        case HIT_TYPE::ALMOST:
            return kVermillion;
        // Damage has no colour of its own and leaves the switch for the white below, as would a
        // value outside the listed cases.
        case HIT_TYPE::DAMAGE:
            break;
    }
    return kWhite;
}

std::string_view ColorBlindPalette::hitMark(HIT_TYPE type) {
    switch (type) {
        case HIT_TYPE::PERFECT:
            return "\u2605";  // black star
        case HIT_TYPE::NORMAL:
            return "\u25CF";  // black circle
        case HIT_TYPE::ALMOST:
            return "\u25B2";  // black up-pointing triangle
        case HIT_TYPE::DAMAGE:
            break;
    }
    return {};
}

}  // namespace fm
