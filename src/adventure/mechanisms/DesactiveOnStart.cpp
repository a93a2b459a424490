/*
 * Switches its own object off from start, with no condition.
 */
#include "adventure/mechanisms/DesactiveOnStart.h"

#include "engine/scene/game_object.h"

namespace fm {

void DesactiveOnStart::start() {
    gameObject().setActive(false);
}

}  // namespace fm
