// InputLog: writes what Input saw each frame to the log, for demos and end-to-end checks.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <string>
#include <vector>

namespace eng {

class Input;

/// Logs every applied event ("input: key down Space", "input: pointer -1 down at 100,40"),
/// each watched named button as it goes down or up, and each watched axis when it changes.
class InputLog : public Component {
public:
    static void describe(TypeInfo<InputLog>& t);

    std::vector<std::string> buttons;
    std::vector<std::string> axes;

    void awake() override;
    void update() override;

private:
    Input* input_ = nullptr;
    std::vector<float> lastAxes_;
};

/// InputLog (the Input subsystem itself is added by the program's setup).
void registerInputTypes(class TypeRegistry& types);

}  // namespace eng
