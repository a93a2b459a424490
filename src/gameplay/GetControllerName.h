// GetControllerName: a probe that names the connected gamepads.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>
#include <vector>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class GetControllerName : public eng::Component {
public:
    /// Where the text is shown, when set; it is always written to the log.
    eng::Ref<eng::Text> text;

    void SetControllerText();
    static std::string controllerText(const std::vector<std::string>& names);

    static void describe(eng::TypeInfo<GetControllerName>& t);
};

}  // namespace fm
