/*
 * Advances the achievements whose id begins with a configured prefix, either from start() or when
 * a scene event calls the registered Increment method; both paths do nothing when the world has no
 * AchievmentManager.
 */
#include "economy/IncrementAchievment.h"

#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"

namespace fm {

void IncrementAchievment::start() {
    if (incrementOnStart) Increment();
}

void IncrementAchievment::Increment() {
    if (auto* ach = registryManager<AchievmentManager>(world()))
        ach->incrementAchievmentsStartingWith(achievment, 1, true);
}

void IncrementAchievment::describe(eng::TypeInfo<IncrementAchievment>& t) {
    t.field("achievment", &IncrementAchievment::achievment)
        .field("incrementOnStart", &IncrementAchievment::incrementOnStart)
        .method("Increment", &IncrementAchievment::Increment);
}

}  // namespace fm
