// ManagersRefs: the registry of the run, through which every Part reaches each manager.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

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
/// Further managers join this list as their subsystems arrive, in the registry's field order.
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

    static void describe(eng::TypeInfo<ManagersRefs>& t);
};

}  // namespace fm
