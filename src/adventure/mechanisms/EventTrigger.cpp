/*
 * Entering and leaving share one path: contact filters by direction, enabled state, once-only flag
 * and tag, then starts a sequence that waits and fires the event.
 */
#include "adventure/mechanisms/EventTrigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"

namespace fm {

void EventTrigger::onTriggerEnter(eng::Collider& other) {
    contact(OnEnter, other);
}

void EventTrigger::onTriggerExit(eng::Collider& other) {
    contact(OnExit, other);
}

void EventTrigger::contact(bool wanted, eng::Collider& other) {
    if (!wanted || !enabled() || (OnlyOnce && _hasTriggeredOnce)) return;
    // A part of a body (an arrow's tip) stands for the tagged body it belongs to.
    if (!other.gameObject().compareTag(activatorTag) &&
        !other.attachedObject().compareTag(activatorTag))
        return;
    // Each accepted contact starts its own sequence: with a delay of 2, contacts at seconds 0 and
    // 1 fire near seconds 2 and 3.
    startSequence(ProcessEvent());
}

// The enabled state is not tested again after the wait. A Reset during the wait cancels nothing,
// and the flag is set again here.
eng::Sequence EventTrigger::ProcessEvent() {
    co_await eng::Wait::seconds(delay);
    OnPlayerProceedForward.invoke();
    _hasTriggeredOnce = true;
}

void EventTrigger::describe(eng::TypeInfo<EventTrigger>& t) {
    t.field("activatorTag", &EventTrigger::activatorTag)
        .field("OnEnter", &EventTrigger::OnEnter)
        .field("OnExit", &EventTrigger::OnExit)
        .field("OnlyOnce", &EventTrigger::OnlyOnce)
        .field("delay", &EventTrigger::delay)
        .field("OnPlayerProceedForward", &EventTrigger::OnPlayerProceedForward)
        .field("_hasTriggeredOnce", &EventTrigger::_hasTriggeredOnce)
        .method("Reset", &EventTrigger::Reset);
}

}  // namespace fm
