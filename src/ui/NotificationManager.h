// NotificationManager: the toast line of the run, on the managers object, shown for a few seconds.
#pragma once

#include "economy/INotification.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class MoveAnimator;
class Text;
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Shows on its own bar, or on a display area a scene registered (dropped at each scene load).
/// A new toast replaces the shown one and restarts its time.
class NotificationManager : public eng::Component, public INotification {
public:
    eng::Ref<eng::MoveAnimator> _anim;
    eng::Ref<eng::Text> _text;
    /// A second text that always gets the same string; it sizes the bar.
    eng::Ref<eng::Text> _textSizeFitter;
    float _displayTime = 5;
    eng::Ref<INotification> _notification;

    /// The registry's toast, or nullptr when the managers object has none.
    static NotificationManager* of(eng::World& world);

    /// Forgets the registered area whenever a scene has been loaded.
    void awake() override;

    /// Shows `text` and schedules the close after _displayTime, cancelling any earlier one.
    void DisplayNotification(const std::string& text) override;
    void CloseNotification() override;
    /// Shows the toasts in `notif` until the next scene load.
    void SetNotificationArea(INotification* notif);

    static void describe(eng::TypeInfo<NotificationManager>& t);
};

}  // namespace fm
