/*
 * Keeps a flag and a label in step: the label names what the next toggle will do, not the current
 * state.
 */
#include "core/LoggerManager.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

namespace fm {

// Swaps the reference alone; the new text keeps its wording until the next logIn or logOut.
void LoggerManager::setTextDisplay(eng::Text* text_p) {
    logText.reset(text_p);
}

void LoggerManager::ToogleLog() {
    if (isLogged)
        logOut();
    else
        logIn();
}

void LoggerManager::logIn() {
    isLogged = true;
    if (eng::Text* t = logText.get()) t->setText("Log Out");
}

void LoggerManager::logOut() {
    isLogged = false;
    if (eng::Text* t = logText.get()) t->setText("Log In");
}

void LoggerManager::describe(eng::TypeInfo<LoggerManager>& t) {
    t.field("logText", &LoggerManager::logText)
        .field("isLogged", &LoggerManager::isLogged)
        .method("ToogleLog", &LoggerManager::ToogleLog);
}

}  // namespace fm
