/*
 * Links a scene's text and button to the LoggerManager found through ManagersRefs; the on or off
 * state is the logger's, not this component's.
 */
#include "services/LogRequest.h"

#include "core/LoggerManager.h"
#include "core/ManagersRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

namespace fm {

namespace {
// Null when either the ManagersRefs or its logger is absent, so callers need a single check.
LoggerManager* loggerOf(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->loggerManager.get() : nullptr;
}
}  // namespace

void LogRequest::start() {
    if (LoggerManager* logger = loggerOf(world())) logger->setTextDisplay(textDisplay.get());
}

void LogRequest::LogInOut() {
    if (LoggerManager* logger = loggerOf(world())) logger->ToogleLog();
}

void LogRequest::describe(eng::TypeInfo<LogRequest>& t) {
    t.field("textDisplay", &LogRequest::textDisplay).method("LogInOut", &LogRequest::LogInOut);
}

}  // namespace fm
