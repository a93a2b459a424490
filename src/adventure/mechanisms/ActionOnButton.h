// ActionOnButton: fires its scene event when a named input button goes down (or up) while the
// component has the focus.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ActionOnButton : public eng::Component {
public:
    enum class BUTTON_STATE { Push = 0, Release = 1 };

    bool OnlyOnce = false;
    /// A button of the input settings (data/input.json).
    std::string buttonID;
    BUTTON_STATE buttonState = BUTTON_STATE::Push;
    eng::SceneEvent OnButtonPressEvent;
    bool _hasTriggeredOnce = false;
    bool isFocused = false;

    /// Buttons are read only while focused.
    void SetFocus(bool isFocused_p) { isFocused = isFocused_p; }
    void update() override;
    void Action();

    static void describe(eng::TypeInfo<ActionOnButton>& t);
};

}  // namespace fm
