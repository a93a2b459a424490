// SetNotificationBar: a scene's own toast bar, shown in place of the managers' bar once registered.
#pragma once

#include "economy/INotification.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
class MoveAnimator;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class SetNotificationBar : public eng::Component, public INotification {
public:
    eng::Ref<eng::MoveAnimator> _anim;
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::Text> _textSizeFitter;

    /// Sets both texts and moves the bar in with its children.
    void DisplayNotification(const std::string& text) override;
    /// Moves the bar out with its children.
    void CloseNotification() override;
    /// Registers this bar with the registry's toast until the next scene load (for a scene
    /// event after each load; a scene cannot pass itself as an argument).
    void RegisterNotificationArea();

    static void describe(eng::TypeInfo<SetNotificationBar>& t);
};

}  // namespace fm
