// ManagersRefs: the registry of the run, through which every Part reaches each manager.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class GameManager;
class LoggerManager;
class ScenesManager;
class PlayerManager;
class SaverManager;
class LangManager;
class TimerManager;

/// The first registry found in a run survives every later scene load with the managers on or
/// beneath its object; registries brought by later scenes destroy themselves when created.
/// The fields hold the core's managers; every other manager (economy, services, sound) lives
/// on or beneath the registry's object too and is reached through manager<T>().
class ManagersRefs : public eng::Component {
public:
    eng::Ref<GameManager> gameManager;
    eng::Ref<LoggerManager> loggerManager;
    eng::Ref<ScenesManager> scenesManager;
    eng::Ref<PlayerManager> playerManager;
    eng::Ref<SaverManager> saverManager;
    eng::Ref<LangManager> langManager;
    eng::Ref<TimerManager> timerManager;
    bool dontDestroyOnLoad = true;

    /// The registry of the run: the one kept, else the first live one found in the loaded
    /// scenes (then marked to survive loads when it asks to); nullptr when there is none.
    static ManagersRefs* instance(eng::World& world);

    /// Moves to the origin, then destroys its own object unless it is the registry of the run.
    void awake() override;

    /// The first T on or beneath the registry's object (inactive ones too), or nullptr. Found
    /// once and kept while it lives, so later calls do not walk the tree; once it is destroyed
    /// the next call looks again.
    template <class T>
    T* manager() {
        if (eng::Component* kept = keptManager(typeid(T))) return dynamic_cast<T*>(kept);
        T* found = gameObject().getComponentInChildren<T>(true);
        if (found) keepManager(typeid(T), dynamic_cast<eng::Component*>(found));
        return found;
    }

    static void describe(eng::TypeInfo<ManagersRefs>& t);

private:
    struct KeptManager {
        std::type_index type;
        eng::Ref<eng::Component> component;
    };
    eng::Component* keptManager(std::type_index type) const;
    void keepManager(std::type_index type, eng::Component* component);

    std::vector<KeptManager> kept_;  // one entry per type asked for and found
};

}  // namespace fm
