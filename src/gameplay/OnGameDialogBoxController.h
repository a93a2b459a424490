// OnGameDialogBoxController: a level's pause panel and retry panel, which freeze the game.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ArcherAimingController;
class CountDown;
class CancelButtonController;

/// A shown panel means time scale 0, the countdown paused and aiming off; hiding it brings
/// them back. The back key toggles the pause panel unless a message box or menu has it; a
/// window that loses focus opens the pause panel.
class OnGameDialogBoxController : public eng::Component {
public:
    eng::Ref<eng::GameObject> panelBackMainMenu;
    eng::Ref<eng::GameObject> panelRetry;
    eng::Ref<ArcherAimingController> virtualJoystick;
    eng::Ref<CountDown> timerCount;

    /// Finds the scene's aiming controller when none is set, and its back-key controller.
    void start() override;
    /// Every frame, also while paused: reads the back key.
    void update() override;
    /// Notes whether the back key belongs to a message box or a menu this frame.
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;
    /// Puts the time scale back when the level goes away while paused.
    void onDestroy() override;

    /// Shows or hides the pause panel (hiding the retry panel when showing).
    void BackButtonPressed();
    /// Leaves for the main menu and un-freezes the game.
    void BackToMainMenu();
    /// Shows or hides the retry panel (hiding the pause panel when showing).
    void TogglePanelRetry();

    bool isPaused() const { return paused_; }

    static void describe(eng::TypeInfo<OnGameDialogBoxController>& t);

private:
    void toggle(const eng::Ref<eng::GameObject>& shown, const eng::Ref<eng::GameObject>& other);
    void freeze(bool frozen);
    bool backKeyHeld() const;
    bool backKeyTakenByMenus() const;
    eng::Ref<CancelButtonController> cancel_;
    bool held_ = false;
    bool menusHadBackKey_ = false;
    bool paused_ = false;
};

}  // namespace fm
