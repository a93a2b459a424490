/*
 * Brings a freshly loaded level to life: it notifies the scenes manager, schedules the fade-in and
 * the fader's removal, and then schedules the session or leaves it to a later call of
 * startLevelSession(). The delays are all counted from start(), so the session's delay includes
 * the fade's.
 */
#include "gameplay/OnLevelLoadAdditive.h"

#include "base/log.h"
#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"
#include "ui/ScreenFaderInOut.h"

namespace fm {

void OnLevelLoadAdditive::start() {
    if (ScenesManager* scenes = scenesOf(world())) scenes->OnLevelAdditiveLoaded();
    ScreenFaderInOut* fader = sc.get();
    // Without a fader the fade counts as 0, and the session waits only for the two configured
    // delays.
    float fade = fader ? fader->fadeDuration : 0;
    if (fader) {
        fader->FadeInAfter(fadeInDelay);
        // Removal comes 2 s after the fade should end: a delay of 1 and a fade of 0.5 give 3.5 s.
        removeFader(*fader, fadeInDelay + fade + 2);
    }
    if (autoStartSession) {
        invoke("startLevelSession", fadeInDelay + fade + startSessionDelay,
               [this] { startLevelSession(); });
    } else if (GameManager* gm = gameManagerOf(world())) {
        gm->Log(name(), "Waiting for an event to start the session...");
    }
}

void OnLevelLoadAdditive::removeFader(ScreenFaderInOut& fader, float after) {
    // The registry's own fader serves every later scene load: never remove that one.
    ManagersRefs* refs = ManagersRefs::instance(world());
    if (refs && fader.transform().isChildOf(refs->transform())) {
        eng::log::warn("{}: OnLevelLoadAdditive.sc is the managers' fader; it is kept", name());
        return;
    }
    world().destroy(fader.gameObject(), after);
}

void OnLevelLoadAdditive::startLevelSession() {
    // The session controller is looked up on this same object, so the two components must sit
    // together.
    if (auto* session = getComponent<ArcherLevelController>())
        session->StartSession();
    else
        eng::log::warn("{}: no ArcherLevelController beside OnLevelLoadAdditive", name());
}

void OnLevelLoadAdditive::describe(eng::TypeInfo<OnLevelLoadAdditive>& t) {
    // startLevelSession is registered by name too, for when autoStartSession is off.
    t.field("sc", &OnLevelLoadAdditive::sc)
        .field("fadeInDelay", &OnLevelLoadAdditive::fadeInDelay)
        .field("startSessionDelay", &OnLevelLoadAdditive::startSessionDelay)
        .field("autoStartSession", &OnLevelLoadAdditive::autoStartSession)
        .method("startLevelSession", &OnLevelLoadAdditive::startLevelSession);
}

}  // namespace fm
