// UiDialogPanel: a screen panel with the game's one open/close contract and slide animation.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class MoveAnimator;
class RectTransform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class CancelButtonController;
class IMenuOpenClose;

/// Hidden, opening (animating for 0.5 s), open, or closing (still shown for 0.7 s). Timings
/// are timed calls in scaled time, so a paused game holds a panel where it is.
class UiDialogPanel : public eng::Component {
public:
    enum class UI_TYPE { BASIC_MENU = 0, DIALOG_BOX = 1 };

    static constexpr float kOpeningTime = 0.5f;
    static constexpr float kClosingCallDelay = 0.3f;
    static constexpr float kHideDelay = 0.7f;

    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::RectTransform> rect;
    UI_TYPE UIType = UI_TYPE::BASIC_MENU;
    eng::Ref<CancelButtonController> cancelController;
    bool isVisible = false;
    eng::Ref<eng::MoveAnimator> moveAnimator;
    eng::Ref<IMenuOpenClose> menuOpenClose;
    bool animating = false;

    /// Takes the panel's rectangle and move animator, the scene's back-key controller (unless
    /// the scene set one) and an IMenuOpenClose beside this component.
    void awake() override;

    UI_TYPE getUIType() const { return UIType; }
    eng::RectTransform* getRectTransform() const;

    void ShowPanel();
    void HidePanel();

    /// Shows and moves in a hidden panel, then takes the back-key focus; ignored entirely
    /// while the previous open is still animating.
    void OpenMenu();
    /// Moves out, hides after 0.7 s and calls ClosingMenu after 0.3 s; ignores `animating`
    /// and leaves the back-key controller's record alone.
    void CloseMenu();

    /// Called when a hidden panel opens; tells the IMenuOpenClose beside it.
    virtual void OpeningMenu();
    /// Called 0.3 s into a close, before the panel hides; tells the IMenuOpenClose beside it.
    virtual void ClosingMenu();

    static void describe(eng::TypeInfo<UiDialogPanel>& t);

private:
    void FinishAnimation() { animating = false; }
};

}  // namespace fm
