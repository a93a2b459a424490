// OpenURLButton: a button that opens a web address set in the scene.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class OpenURLButton : public eng::Component {
public:
    std::string m_url;

    /// Becomes the listener of the button on its own object.
    void start() override;
    /// Opens m_url when it is set; an address other than http(s) is refused with a warning.
    void OnClick();

    static void describe(eng::TypeInfo<OpenURLButton>& t);
};

}  // namespace fm
