#include "adventure/mechanisms/ExecuteOnce.h"

#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"

namespace fm {

void ExecuteOnce::start() {
    SaverManager* saver = saverOf(world());
    const int done = saver ? saver->getIntParameter(_executionId, 0) : 0;
    if (done != 0) {
        invoke("EventOtherwise", _delay, [this] { _eventOtherwise.invoke(); });
        return;
    }
    invoke("Event", _delay, [this] { _event.invoke(); });
    // Saved at once, so a run that stops before the delay does not show the event again.
    if (saver) saver->saveIntParameter(_executionId, 1);
}

void ExecuteOnce::describe(eng::TypeInfo<ExecuteOnce>& t) {
    t.field("_executionId", &ExecuteOnce::_executionId)
        .field("_delay", &ExecuteOnce::_delay)
        .field("_event", &ExecuteOnce::_event)
        .field("_eventOtherwise", &ExecuteOnce::_eventOtherwise);
}

}  // namespace fm
