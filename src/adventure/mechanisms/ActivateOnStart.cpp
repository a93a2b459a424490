/*
 * Resolves the referenced object once, at start, and switches it on; a reference that resolves to
 * null is skipped.
 */
#include "adventure/mechanisms/ActivateOnStart.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace fm {

void ActivateOnStart::start() {
    if (eng::GameObject* go = objectToActivate.get()) go->setActive(true);
}

void ActivateOnStart::describe(eng::TypeInfo<ActivateOnStart>& t) {
    t.field("objectToActivate", &ActivateOnStart::objectToActivate);
}

}  // namespace fm
