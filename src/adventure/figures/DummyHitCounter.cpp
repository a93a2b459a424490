#include "adventure/figures/DummyHitCounter.h"

#include "adventure/figures/TrainingDummyController.h"
#include "base/log.h"
#include "engine/scene/reflection.h"

namespace fm {

void DummyHitCounter::start() {
    if (!dummy) dummy.reset(getComponent<TrainingDummyController>());
    if (!dummy) eng::log::warn("{}: DummyHitCounter has no dummy; hits are only counted", name());
}

void DummyHitCounter::CountHit() {
    ++hits;
    TrainingDummyController* d = dummy.get();
    if (!d) return;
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
