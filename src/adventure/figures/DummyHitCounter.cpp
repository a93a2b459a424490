/*
 * Counts hits on a training dummy and answers each with either a hit reaction or its death,
 * logging the dummy's position on the way.
 */
#include "adventure/figures/DummyHitCounter.h"

#include "adventure/figures/TrainingDummyController.h"
#include "adventure/figures/WayPoints.h"
#include "base/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void DummyHitCounter::start() {
    if (!dummy) dummy.reset(getComponent<TrainingDummyController>());
    if (!dummy) eng::log::warn("{}: DummyHitCounter has no dummy; hits are only counted", name());
}

void DummyHitCounter::CountHit() {
    // Counted before the dummy is looked up, so the total grows even without one.
    ++hits;
    TrainingDummyController* d = dummy.get();
    if (!d) return;
    const eng::Vec3 at = d->transform().position();
    const WayPoints* walker = d->wayPoint.get();
    gameplayLog(world(), name(),
                fmt::format("hit {} of {} at ({:.2f}, {:.2f}){}", hits, hitsToDie, at.x, at.z,
                            walker && walker->isRunning ? " walking" : ""));
    // With hitsToDie at 3, hits 1 and 2 call HitReact and hit 3 calls Die; the count is not reset
    // here.
    if (hits >= hitsToDie)
        d->Die();
    else
        d->HitReact();
}

void DummyHitCounter::describe(eng::TypeInfo<DummyHitCounter>& t) {
    t.field("hitsToDie", &DummyHitCounter::hitsToDie)
        .field("dummy", &DummyHitCounter::dummy)
        .field("hits", &DummyHitCounter::hits)
        .method("CountHit", &DummyHitCounter::CountHit);
}

}  // namespace fm
