/*
 * Destroys its own object at start if a GameManager is found with debugMode off; without a manager
 * the object stays.
 */
#include "core/DestroyIfNoDebugMode.h"

#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "engine/scene/world.h"

namespace fm {

void DestroyIfNoDebugMode::start() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    GameManager* gm = refs ? refs->gameManager.get() : nullptr;
    if (gm && !gm->debugMode) world().destroy(gameObject());
}

}  // namespace fm
