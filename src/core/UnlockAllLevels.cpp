#include "core/UnlockAllLevels.h"

#include "base/log.h"
#include "core/ManagersRefs.h"
#include "core/ScenesManager.h"
#include "engine/scene/reflection.h"

namespace fm {

void UnlockAllLevels::UnlockAll() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    ScenesManager* scenes = refs ? refs->scenesManager.get() : nullptr;
    if (!scenes) {
        eng::log::warn("{}: UnlockAll: no scenes manager is loaded", name());
        return;
    }
    // By index: unlocking notifies observers, and the registry must not be walked by iterator
    // while they run.
    for (std::size_t i = 0; i < scenes->levels.size(); ++i)
        scenes->UnlockLevel(scenes->levels[i].SceneID);
}

void UnlockAllLevels::describe(eng::TypeInfo<UnlockAllLevels>& t) {
    t.method("UnlockAll", &UnlockAllLevels::UnlockAll);
}

}  // namespace fm
