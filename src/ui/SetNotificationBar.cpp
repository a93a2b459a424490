/*
 * Gives a scene its own toast bar, which the notification manager drives once
 * RegisterNotificationArea has handed it over. The manager then calls DisplayNotification and,
 * after its display time, CloseNotification. The bar keeps no timer of its own, so code that shows
 * it directly also has to close it.
 */
#include "ui/SetNotificationBar.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"
#include "ui/NotificationManager.h"

namespace fm {

void SetNotificationBar::DisplayNotification(const std::string& text) {
    if (eng::Text* label = _text.get()) label->setText(text);
    if (eng::Text* sizer = _textSizeFitter.get()) sizer->setText(text);
    if (eng::MoveAnimator* bar = _anim.get()) bar->moveIn(true);
}

void SetNotificationBar::CloseNotification() {
    if (eng::MoveAnimator* bar = _anim.get()) bar->moveOut(true);
}

void SetNotificationBar::RegisterNotificationArea() {
    if (NotificationManager* toast = NotificationManager::of(world()))
        toast->SetNotificationArea(this);
}

void SetNotificationBar::describe(eng::TypeInfo<SetNotificationBar>& t) {
    t.field("_anim", &SetNotificationBar::_anim)
        .field("_text", &SetNotificationBar::_text)
        .field("_textSizeFitter", &SetNotificationBar::_textSizeFitter)
        .method("DisplayNotification", &SetNotificationBar::DisplayNotification)
        .method("CloseNotification", &SetNotificationBar::CloseNotification)
        .method("RegisterNotificationArea", &SetNotificationBar::RegisterNotificationArea);
}

}  // namespace fm
