// LogRequest: the button that switches the on-screen log on and off.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class LogRequest : public eng::Component {
public:
    eng::Ref<eng::Text> textDisplay;

    /// Gives textDisplay to the logger manager, which writes "Log In" or "Log Out" in it.
    void start() override;
    void LogInOut();

    static void describe(eng::TypeInfo<LogRequest>& t);
};

}  // namespace fm
