/*
 * Plays a random gesture on the menu character at random intervals, each change scheduling the
 * next.
 */
#include "gameplay/InMenuPlayerAnimationController.h"

#include "base/random.h"
#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"

namespace fm {

void InMenuPlayerAnimationController::scheduleNext() {
    // The upper bound is excluded, as in the draw below: 10 and 30 give a wait of 10 to 29 whole
    // seconds.
    invoke("change", float(random().range(minTime, maxTime)), [this] { change(); });
}

void InMenuPlayerAnimationController::change() {
    static constexpr const char* kTriggers[] = {"EquipBow", "Idle1", "Idle2"};
    int pick = random().range(0, 5);
    eng::Animator* a = animator.get();
    // The test also keeps the index inside the three-entry table. Without an animator nothing
    // plays, but the next change is still scheduled.
    if (a && pick < 3) a->setTrigger(kTriggers[pick]);
    scheduleNext();
}

void InMenuPlayerAnimationController::describe(eng::TypeInfo<InMenuPlayerAnimationController>& t) {
    t.field("animator", &InMenuPlayerAnimationController::animator)
        .field("minTime", &InMenuPlayerAnimationController::minTime)
        .field("maxTime", &InMenuPlayerAnimationController::maxTime);
}

}  // namespace fm
