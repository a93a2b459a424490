/*
 * Turns hits and death into animator parameters for a practice dummy, and starts or stops its
 * way-point mover. A hit leads through HitReact to one of two triggers, while Die sets a lasting
 * bool, informs listeners and halts the mover. The isDead flag closes both paths afterwards.
 */
#include "adventure/figures/TrainingDummyController.h"

#include "adventure/figures/WayPoints.h"
#include "base/random.h"
#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"

namespace fm {

namespace {
constexpr float kSoundDelay = 0.2f;
}

void TrainingDummyController::start() {
    if (!animator) animator.reset(getComponent<eng::Animator>());
    if (!wayPoint) wayPoint.reset(getComponent<WayPoints>());
    // A missing mover is accepted: the dummy then stays in place and the rest works as usual.
    if (WayPoints* mover = wayPoint.get(); mover && autoAnim) mover->StartAnimation();
}

void TrainingDummyController::HitReact() {
    if (isDead) return;
    // One draw decides: 0.3 turns the dummy, while 0.5 or 0.7 makes it attack.
    if (random().value() < 0.5f)
        Turn();
    else
        Attack();
}

void TrainingDummyController::Turn() {
    trigger("Turn");
}

void TrainingDummyController::Attack() {
    trigger("Attack");
}

// The PlaySound call is scheduled even when there is no Animator to trigger.
void TrainingDummyController::trigger(const char* name) {
    if (eng::Animator* a = animator.get()) a->setTrigger(name);
    invoke("PlaySound", kSoundDelay, [this] { PlaySound(); });
}

void TrainingDummyController::Die() {
    if (isDead) return;
    if (eng::Animator* a = animator.get()) a->setBool("Dead", true);
    OnDieEvent.invoke();
    if (WayPoints* mover = wayPoint.get()) {
        // StopAnimation halts the current walk; the mover's own flag also keeps the walking sound
        // off should startWalk run again later.
        mover->isDead = true;
        mover->StopAnimation();
    }
    isDead = true;
}

void TrainingDummyController::describe(eng::TypeInfo<TrainingDummyController>& t) {
    t.field("animator", &TrainingDummyController::animator)
        .field("autoAnim", &TrainingDummyController::autoAnim)
        .field("OnDieEvent", &TrainingDummyController::OnDieEvent)
        .field("mechanicSound1", &TrainingDummyController::mechanicSound1)
        .field("mechanicSound2", &TrainingDummyController::mechanicSound2)
        .field("wayPoint", &TrainingDummyController::wayPoint)
        .field("isDead", &TrainingDummyController::isDead)
        .method("HitReact", &TrainingDummyController::HitReact)
        .method("Turn", &TrainingDummyController::Turn)
        .method("Attack", &TrainingDummyController::Attack)
        .method("Die", &TrainingDummyController::Die)
        .method("PlaySound", &TrainingDummyController::PlaySound);
}

}  // namespace fm
