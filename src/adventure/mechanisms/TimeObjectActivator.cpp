/*
 * Sets the target's active state once, from a timer queued in start.
 */
#include "adventure/mechanisms/TimeObjectActivator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace fm {

void TimeObjectActivator::start() {
    invoke("Activate", delay, [this] {
        // The target is looked up when the timer ends, so one that is gone by then is skipped.
        if (eng::GameObject* go = target.get()) go->setActive(action == ACTION::ACTIVATE);
    });
}

void TimeObjectActivator::describe(eng::TypeInfo<TimeObjectActivator>& t) {
    t.field("target", &TimeObjectActivator::target)
        .field("delay", &TimeObjectActivator::delay)
        .field("action", &TimeObjectActivator::action, {"ACTIVATE", "DEACTIVATE"});
}

}  // namespace fm
