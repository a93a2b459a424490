// SessionEventReact: turns the session's start and end messages into scene events.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ArcherLevelController;

class SessionEventReact : public eng::Component, public IObserver {
public:
    eng::SceneEvent SessionStartEvent;
    eng::SceneEvent OnDestroyEvent;
    eng::Ref<ArcherLevelController> level;

    /// Observes the scene's session, when there is one.
    void start() override;
    void onDestroy() override;
    /// "sessionStart" runs SessionStartEvent, "sessionFinished" runs OnDestroyEvent.
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    static void describe(eng::TypeInfo<SessionEventReact>& t);
};

}  // namespace fm
