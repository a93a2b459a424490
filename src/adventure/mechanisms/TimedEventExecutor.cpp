/*
 * Queues a scene event on a timer; start goes through reset, so the first firing and later ones
 * share one path.
 */
#include "adventure/mechanisms/TimedEventExecutor.h"

#include "engine/scene/reflection.h"

namespace fm {

void TimedEventExecutor::reset() {
    invoke("Action", time, [this] { action.invoke(); });
}

void TimedEventExecutor::describe(eng::TypeInfo<TimedEventExecutor>& t) {
    t.field("action", &TimedEventExecutor::action)
        .field("time", &TimedEventExecutor::time)
        .method("reset", &TimedEventExecutor::reset);
}

}  // namespace fm
