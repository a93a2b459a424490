/*
 * Builds one line listing the connected gamepads, shows it in a text when one is set and writes it
 * to the log.
 */
#include "gameplay/GetControllerName.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

namespace fm {

// Names are joined in their given order: "A" and "B" give "you are using : A, B".
std::string GetControllerName::controllerText(const std::vector<std::string>& names) {
    if (names.empty()) return "your are not using any gamepad";
    std::string out = "you are using : ";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i ? ", " : "") + names[i];
    return out;
}

void GetControllerName::SetControllerText() {
    eng::Input* input = world().subsystem<eng::Input>();
    // A World without an input subsystem reads as having no gamepads, so the line is still
    // produced.
    std::string line = controllerText(input ? input->gamepadNames() : std::vector<std::string>{});
    if (eng::Text* t = text.get()) t->setText(line);
    eng::log::info("{}", line);
}

void GetControllerName::describe(eng::TypeInfo<GetControllerName>& t) {
    t.field("text", &GetControllerName::text)
        .method("SetControllerText", &GetControllerName::SetControllerText);
}

}  // namespace fm
