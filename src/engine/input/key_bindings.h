// KeyBindings: the player's key and gamepad button for each game action, as saved text.
#pragma once

#include "engine/input/keys.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One action and the controls that trigger it.
struct ActionBinding {
    std::string action;
    Key key = Key::None;
    PadButton pad = PadButton::A;
};

/// The actions the game reads, each with one key and one pad button; no key nor pad button
/// serves two actions. Saved as "Shoot=Space/RightShoulder;RaiseBow=R/Y;...".
class KeyBindings {
public:
    /// Shoot, RaiseBow, AimUp/Down/Left/Right and Back on their usual controls.
    static KeyBindings defaults();

    const std::vector<ActionBinding>& actions() const { return actions_; }
    const ActionBinding* find(std::string_view action) const;
    /// Binds the key unless another action holds it; returns that action's name (empty on
    /// success, or when `action` is unknown and nothing changed).
    std::string bindKey(std::string_view action, Key key);
    std::string bindPad(std::string_view action, PadButton button);
    /// The action bound to this key, or null.
    const ActionBinding* actionOfKey(Key key) const;

    std::string save() const;
    /// Applies each well-formed "action=key/pad" entry; each bad one (unknown action or name,
    /// a conflict) is reported in `problems` and its action keeps the binding it had.
    void load(std::string_view text, std::vector<std::string>& problems);

private:
    ActionBinding* findMutable(std::string_view action);
    std::vector<ActionBinding> actions_;
};

}  // namespace eng
