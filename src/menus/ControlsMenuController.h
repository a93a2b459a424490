// ControlsMenuController: the settings' Controls panel: each action's key and pad button,
// rebinding by clicking a binding then pressing the new control, and a reset to the defaults.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class GameObject;
class Input;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Row i of the lists shows the i-th action of the bindings. While a binding waits for its new
/// control, the next key (or pad button, for the pad column) pressed takes it; Escape gives up.
/// A control already bound to another action is refused with a message.
class ControlsMenuController : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;
    std::vector<eng::Ref<eng::Text>> actionLabels;
    std::vector<eng::Ref<eng::Button>> keyButtons;
    std::vector<eng::Ref<eng::Text>> keyLabels;
    std::vector<eng::Ref<eng::Button>> padButtons;
    std::vector<eng::Ref<eng::Text>> padLabels;
    eng::Ref<eng::Text> message;

    void start() override;
    void update() override;

    void OpenControls();
    void CloseControls();
    /// Puts every action back on its default controls and saves them.
    void ResetDefaults();

    static void describe(eng::TypeInfo<ControlsMenuController>& t);

private:
    void beginCapture(std::size_t row, bool pad);
    void finishCapture(eng::Input& input);
    void showMessage(const std::string& text);
    void refresh();
    eng::Input* input();

    int capturingRow_ = -1;
    bool capturingPad_ = false;
};

}  // namespace fm
