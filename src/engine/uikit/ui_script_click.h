// ScriptedClicks: presses interface buttons for input scripts through the mouse's own path.
#pragma once

#include "base/maths.h"
#include "engine/scene/subsystem.h"

#include <string>

namespace eng {

class World;
class Input;
class UiSystem;
class Button;

/// Where a click aimed at a button would land, or why it cannot be clicked now.
struct ClickTarget {
    Button* button = nullptr;  // set only when the button can be clicked
    Vec2 pixel{0, 0};          // centre of its visible part, window pixels from the bottom-left
    std::string problem;       // why not, e.g. "\"Play\" is not interactable"
};

/// Finds the button whose object is called `nameOrPath` (or sits at the scene path
/// "Root/Child"). Among several of that name the first clickable one wins. A button is
/// clickable when it is active, enabled, interactable, on a screen canvas, on screen and the
/// top-most element under its centre, with an event system to deliver the click.
ClickTarget findClickTarget(UiSystem& ui, const std::string& nameOrPath);
/// The same for one given button, where several share a name (the rows of a list).
ClickTarget findClickTarget(UiSystem& ui, Button& button);

/// Add after Input and the UiSystem. A click presses the mouse at the button's centre in the
/// current input phase and releases it in the next one, as a player's quick click does; the
/// event system then hit-tests and delivers it like any other.
class ScriptedClicks final : public Subsystem {
public:
    ScriptedClicks(UiSystem& ui, Input& input) : ui_(ui), input_(input) {}

    /// Presses the button now; logs one warning naming it (and returns false) when it cannot
    /// be clicked.
    bool click(const std::string& nameOrPath);
    bool click(Button& button);
    /// Queues the release of this frame's press for the next input phase.
    void pollInput() override;

private:
    bool press(const ClickTarget& target);
    void release();

    UiSystem& ui_;
    Input& input_;
    bool pressed_ = false;
    Vec2 pressedAt_{0, 0};
};

/// Adds ScriptedClicks when the World has Input and a UiSystem.
void addScriptedClicks(World& world);

}  // namespace eng
