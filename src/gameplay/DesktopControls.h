// DesktopControls: the keyboard and gamepad beside the touch controls: the shoot action (space)
// draws and releases through the shot button, RaiseBow (R) raises the bow, the left stick and
// the aim actions (the arrow keys and the D-pad unless rebound) drag the aim; the player's saved
// bindings, hand and interface size load at start. Mouse drags reach the aiming zone through the
// event system as touches do.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
class Input;
}  // namespace eng

namespace fm {

class ArcherAimingController;
class ShotButtonController;

class DesktopControls : public eng::Component {
public:
    eng::Ref<ArcherAimingController> aiming;
    eng::Ref<ShotButtonController> shotButton;
    /// Drag speed of a fully pushed stick, in screen pixels per second.
    float stickPixelsPerSecond = 900;

    void start() override;
    void update() override;
    /// Puts the shot button and the aim zone on the left-handed (mirrored) side, or back.
    void setLeftHanded(bool on);
    bool leftHanded() const { return leftHanded_; }

    static void describe(eng::TypeInfo<DesktopControls>& t);

private:
    void steerWithStick(float dt);
    eng::Input* input_ = nullptr;  // looked up on first use
    bool stickDragging_ = false;
    bool shotHeld_ = false;
    bool leftHanded_ = false;
};

}  // namespace fm
