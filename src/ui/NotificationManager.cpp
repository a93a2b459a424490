/*
 * Sends each toast to the area a scene has registered or, when there is none, to the manager's own
 * bar and texts. Showing a toast also schedules its close, and the close looks the display up
 * again when it fires, so it acts on whichever one is current then. The registration is cleared by
 * every scene load, so a scene has to register its area again after each one.
 */
#include "ui/NotificationManager.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"

namespace fm {

NotificationManager* NotificationManager::of(eng::World& world) {
    return registryManager<NotificationManager>(world);
}

void NotificationManager::awake() {
    world().scenes().addSceneLoadedListener(
        *this, [this](const std::string&, int) { _notification.reset(); });
}

void NotificationManager::DisplayNotification(const std::string& text) {
    if (INotification* area = _notification.get()) {
        area->DisplayNotification(text);
    } else {
        if (eng::Text* label = _text.get()) label->setText(text);
        if (eng::Text* sizer = _textSizeFitter.get()) sizer->setText(text);
        if (eng::MoveAnimator* bar = _anim.get()) bar->moveIn(true);
    }
    // Without the cancel, a toast shown 3 s into the previous one's 5 s would be closed after only
    // 2 s.
    cancelInvoke();
    invoke("CloseNotification", _displayTime, [this] { CloseNotification(); });
}

void NotificationManager::CloseNotification() {
    if (INotification* area = _notification.get())
        area->CloseNotification();
    else if (eng::MoveAnimator* bar = _anim.get())
        bar->moveOut(true);
}

void NotificationManager::SetNotificationArea(INotification* notif) {
    // A null `notif` brings the manager's own bar back.
    _notification.reset(notif);
}

void NotificationManager::describe(eng::TypeInfo<NotificationManager>& t) {
    t.field("_anim", &NotificationManager::_anim)
        .field("_text", &NotificationManager::_text)
        .field("_textSizeFitter", &NotificationManager::_textSizeFitter)
        .field("_displayTime", &NotificationManager::_displayTime)
        .method("DisplayNotification", &NotificationManager::DisplayNotification)
        .method("CloseNotification", &NotificationManager::CloseNotification);
}

}  // namespace fm
