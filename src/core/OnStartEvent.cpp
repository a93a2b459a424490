/*
 * Exposes the onStart event to reflection under its own name.
 */
#include "core/OnStartEvent.h"

#include "engine/scene/reflection.h"

namespace fm {

void OnStartEvent::describe(eng::TypeInfo<OnStartEvent>& t) {
    t.field("onStart", &OnStartEvent::onStart);
}

}  // namespace fm
