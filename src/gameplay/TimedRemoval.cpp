/*
 * On start, asks the world to destroy the component's own object once the delay has passed.
 */
#include "gameplay/TimedRemoval.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

void TimedRemoval::start() {
    world().destroy(gameObject(), delay);
}

void TimedRemoval::describe(eng::TypeInfo<TimedRemoval>& t) {
    t.field("delay", &TimedRemoval::delay);
}

}  // namespace fm
