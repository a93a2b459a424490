/*
 * Passes a session's text messages on as scene events. It registers with the session in start()
 * and leaves it in onDestroy().
 */
#include "gameplay/SessionEventReact.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"

namespace fm {

void SessionEventReact::start() {
    // A session set in the scene wins over the search. The one found is stored, so onDestroy()
    // leaves the same session that was joined.
    if (!level) level = world().findObjectOfType<ArcherLevelController>();
    if (ArcherLevelController* session = level.get()) session->addObserver(this);
}

void SessionEventReact::onDestroy() {
    if (ArcherLevelController* session = level.get()) session->removeObserver(this);
}

void SessionEventReact::UpdateFromChange(const std::optional<std::string>& arg) {
    // A notification without text is ignored.
    if (!arg) return;
    if (*arg == "sessionStart")
        SessionStartEvent.invoke();
    else if (*arg == "sessionFinished")
        OnDestroyEvent.invoke();
}

void SessionEventReact::describe(eng::TypeInfo<SessionEventReact>& t) {
    t.field("SessionStartEvent", &SessionEventReact::SessionStartEvent)
        .field("OnDestroyEvent", &SessionEventReact::OnDestroyEvent)
        .field("level", &SessionEventReact::level);
}

}  // namespace fm
