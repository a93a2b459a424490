/*
 * Settles which registry serves a world and remembers the managers found through it. The kept
 * registry sits in CoreServices; instance() returns it while it is usable, otherwise searches the
 * loaded scenes and stores the result. awake() relies on that answer to remove duplicates, and
 * keptManager with keepManager back the lookup in manager<T>().
 */
#include "core/ManagersRefs.h"

#include "core/CoreServices.h"
#include "core/GameManager.h"
#include "core/LangManager.h"
#include "core/LoggerManager.h"
#include "core/PlayerManager.h"
#include "core/SaverManager.h"
#include "core/ScenesManager.h"
#include "core/TimerManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

namespace {
// An object waiting to be destroyed still has a non-null pointer, so a null test alone could pick
// a dying registry.
bool usable(const ManagersRefs* r) {
    return r && !r->gameObject().isMarkedForDestroy();
}
}  // namespace

ManagersRefs* ManagersRefs::instance(eng::World& world) {
    CoreServices& services = CoreServices::of(world);
    auto* kept = dynamic_cast<ManagersRefs*>(services.registry.get());
    if (usable(kept)) return kept;

    ManagersRefs* found = nullptr;
    for (ManagersRefs* r : world.findObjectsOfType<ManagersRefs>())
        if (usable(r)) {
            found = r;
            break;
        }
    // Stored even when null, which clears a stale reference; the next call then searches again.
    services.registry.reset(found);
    if (found && found->dontDestroyOnLoad) {
        // Climbs to the topmost parent, so the whole tree is kept and not just a branch of it.
        eng::GameObject* root = &found->gameObject();
        while (root->parent())
            root = root->parent();
        world.dontDestroyOnLoad(*root);
    }
    return found;
}

eng::Component* ManagersRefs::keptManager(std::type_index type) const {
    for (const KeptManager& k : kept_)
        if (k.type == type) return k.component.get();
    return nullptr;
}

// Refills the entry of a type whose component is gone; a second entry for it would never be
// reached, as keptManager stops at the first match.
void ManagersRefs::keepManager(std::type_index type, eng::Component* component) {
    for (KeptManager& k : kept_)
        if (k.type == type) {
            k.component.reset(component);
            return;
        }
    kept_.push_back({type, component});
}

void ManagersRefs::awake() {
    transform().setPosition({0, 0, 0});
    if (instance(world()) != this) world().destroy(gameObject());
}

void ManagersRefs::describe(eng::TypeInfo<ManagersRefs>& t) {
    t.field("gameManager", &ManagersRefs::gameManager)
        .field("loggerManager", &ManagersRefs::loggerManager)
        .field("scenesManager", &ManagersRefs::scenesManager)
        .field("playerManager", &ManagersRefs::playerManager)
        .field("saverManager", &ManagersRefs::saverManager)
        .field("langManager", &ManagersRefs::langManager)
        .field("timerManager", &ManagersRefs::timerManager)
        .field("dontDestroyOnLoad", &ManagersRefs::dontDestroyOnLoad)
        .priority(-1000);
}

}  // namespace fm
