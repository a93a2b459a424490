// Ways from any component to the run's managers, all through the registry of the run.
#pragma once

#include "core/ManagersRefs.h"
#include "engine/scene/game_object.h"

namespace eng {
class World;
}

namespace fm {

class GameManager;
class SaverManager;
class LangManager;
class ScenesManager;

/// The manager of type T on or beneath the registry's object (where every manager lives),
/// or nullptr when there is no registry or no such manager (see ManagersRefs::manager).
template <class T>
T* registryManager(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->manager<T>() : nullptr;
}

GameManager* gameManagerOf(eng::World& world);
SaverManager* saverOf(eng::World& world);
LangManager* langOf(eng::World& world);
ScenesManager* scenesOf(eng::World& world);

/// True when the registry has a saved-value store whose saveProgression switch is on.
bool saveProgressionOn(eng::World& world);
/// The translation of `key`, or `key` when there is no language table.
std::string traduction(eng::World& world, const std::string& key);

}  // namespace fm
