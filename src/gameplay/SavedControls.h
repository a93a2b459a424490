// SavedControls: the player's control settings (key bindings, hand, interface scale) in the
// saved-value store, read into the running engine.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace fm {

/// Everything here is off, or the defaults, until the player changes it in the settings.
class SavedControls {
public:
    static constexpr const char* kBindingsKey = "KeyBindings";
    static constexpr const char* kLeftHandedKey = "LeftHanded";
    static constexpr const char* kUiScaleKey = "UiScalePercent";

    /// Reads the saved bindings into Input; bad entries are logged and their defaults kept.
    static void loadBindings(eng::World& world);
    /// Saves Input's current bindings.
    static void saveBindings(eng::World& world);

    static bool leftHanded(eng::World& world);
    static void setLeftHanded(eng::World& world, bool on);

    /// The saved interface size: 100, 125 or 150 (anything else saved reads as 100, logged).
    static int uiScalePercent(eng::World& world);
    /// Saves the size and applies it to every screen canvas.
    static void setUiScalePercent(eng::World& world, int percent);
    /// Gives the UI system the saved size.
    static void applyUiScale(eng::World& world);
    /// The size after `percent` in the settings' cycle 100 -> 125 -> 150 -> 100.
    static int nextUiScalePercent(int percent);
};

}  // namespace fm
