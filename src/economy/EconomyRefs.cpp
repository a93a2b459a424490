/*
 * Finds the run's managers through the World's registry, so that components need no references of
 * their own. The lookups answer null when there is no registry, and the two helpers built on them
 * turn a missing manager into "saving off" or the untranslated key.
 */
#include "economy/EconomyRefs.h"

#include "core/GameManager.h"
#include "core/LangManager.h"
#include "core/SaverManager.h"
#include "core/ScenesManager.h"

namespace fm {

GameManager* gameManagerOf(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->gameManager.get() : nullptr;
}

SaverManager* saverOf(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->saverManager.get() : nullptr;
}

LangManager* langOf(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->langManager.get() : nullptr;
}

ScenesManager* scenesOf(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    return refs ? refs->scenesManager.get() : nullptr;
}

bool saveProgressionOn(eng::World& world) {
    SaverManager* s = saverOf(world);
    // A true result also guarantees a saver, which GameInventoryManager::LoadObjectUsed relies on.
    return s && s->saveProgression;
}

std::string traduction(eng::World& world, const std::string& key) {
    LangManager* lang = langOf(world);
    return lang ? lang->GetTraduction(key) : key;
}

}  // namespace fm
