/*
 * Opens and closes a panel by combining its active state, a slide animation and timed calls.
 * Opening shows the panel, starts the slide, runs the opening hook and blocks further opens until
 * FinishAnimation. Closing starts the slide out and leaves the panel active until HidePanel, with
 * ClosingMenu called in between. The partners are looked up in awake, and a missing one just skips
 * its step.
 */
#include "ui/UiDialogPanel.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/rect_transform.h"
#include "ui/CancelButtonController.h"
#include "ui/IMenuOpenClose.h"

namespace fm {

void UiDialogPanel::awake() {
    if (eng::GameObject* p = panel.get()) {
        rect.reset(p->getComponent<eng::RectTransform>());
        moveAnimator.reset(p->getComponent<eng::MoveAnimator>());
    }
    if (!cancelController)
        cancelController.reset(world().findObjectOfType<CancelButtonController>(true));
    menuOpenClose.reset(getComponent<IMenuOpenClose>());
}

eng::RectTransform* UiDialogPanel::getRectTransform() const {
    return rect.get();
}

void UiDialogPanel::ShowPanel() {
    if (eng::GameObject* p = panel.get()) p->setActive(true);
    isVisible = true;
}

void UiDialogPanel::HidePanel() {
    if (eng::GameObject* p = panel.get()) p->setActive(false);
    isVisible = false;
}

void UiDialogPanel::OpenMenu() {
    if (animating) return;
    if (!isVisible) {
        ShowPanel();
        // A re-open during a close keeps the panel: the pending hide and closing call go.
        cancelInvoke();
        if (eng::MoveAnimator* anim = moveAnimator.get()) anim->moveIn(false);
        OpeningMenu();
    }
    // Also reached when the panel is already visible: it takes the focus again and blocks opens
    // for another 0.5 s, without replaying the slide or the hook.
    if (CancelButtonController* cancel = cancelController.get()) cancel->setCurrentUIFocused(this);
    animating = true;
    // Has to come after cancelInvoke, which would otherwise drop this call and leave `animating`
    // true, so that every later open would be ignored.
    invoke("FinishAnimation", kOpeningTime, [this] { FinishAnimation(); });
}

void UiDialogPanel::CloseMenu() {
    if (eng::MoveAnimator* anim = moveAnimator.get()) anim->moveOut(false);
    // Cleared at once rather than when the panel hides, so an open during the slide out takes the
    // full opening path. Reopened at 0.5 s, for example, the panel has already had its ClosingMenu
    // call from 0.3 s, but the hide due at 0.7 s is cancelled.
    isVisible = false;
    invoke("HidePanel", kHideDelay, [this] { HidePanel(); });
    invoke("ClosingMenu", kClosingCallDelay, [this] { ClosingMenu(); });
}

void UiDialogPanel::OpeningMenu() {
    if (IMenuOpenClose* hook = menuOpenClose.get()) hook->OpenMenu();
}

void UiDialogPanel::ClosingMenu() {
    if (IMenuOpenClose* hook = menuOpenClose.get()) hook->CloseMenu();
}

void UiDialogPanel::describe(eng::TypeInfo<UiDialogPanel>& t) {
    t.field("panel", &UiDialogPanel::panel)
        .field("UIType", &UiDialogPanel::UIType, {"BASIC_MENU", "DIALOG_BOX"})
        .field("cancelController", &UiDialogPanel::cancelController)
        .method("OpenMenu", &UiDialogPanel::OpenMenu)
        .method("CloseMenu", &UiDialogPanel::CloseMenu)
        .method("ShowPanel", &UiDialogPanel::ShowPanel)
        .method("HidePanel", &UiDialogPanel::HidePanel);
}

}  // namespace fm
