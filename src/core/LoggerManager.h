// LoggerManager: the games-service log button's label and its logged-in flag.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class LoggerManager : public eng::Component {
public:
    eng::Ref<eng::Text> logText;
    bool isLogged = false;

    void setTextDisplay(eng::Text* text_p);
    /// logOut when logged in, else logIn.
    void ToogleLog();
    /// Logged in; the label offers "Log Out".
    void logIn();
    /// Logged out; the label offers "Log In".
    void logOut();

    static void describe(eng::TypeInfo<LoggerManager>& t);
};

}  // namespace fm
