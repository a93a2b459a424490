/*
 * Deactivates the listed targets and brings them back one by one in random order. The awake step
 * fills remainingTargets and schedules the first reveal; each later reveal needs another call to
 * RevealNext, which removes its pick from that list so no entry is drawn twice.
 */
#include "adventure/figures/RandomAppear.h"

#include "base/random.h"
#include "engine/scene/reflection.h"

#include <algorithm>

namespace fm {

void RandomAppear::awake() {
    remainingTargets.clear();
    for (const eng::Ref<eng::GameObject>& target : targets) {
        if (!target) continue;
        remainingTargets.push_back(target);
        target->setActive(false);
    }
    invoke("RevealNext", firstDelay, [this] { RevealNext(); });
}

void RandomAppear::RevealNext() {
    // A target removed while hidden is no longer there to show.
    std::erase_if(remainingTargets, [](const eng::Ref<eng::GameObject>& t) { return !t; });
    if (remainingTargets.empty()) return;
    const int picked = random().range(0, static_cast<int>(remainingTargets.size()));
    // The reference is to the object itself, not to the list slot, so it stays valid after the
    // erase below.
    eng::GameObject& target = *remainingTargets[static_cast<size_t>(picked)];
    remainingTargets.erase(remainingTargets.begin() + picked);
    target.setActive(true);
}

void RandomAppear::describe(eng::TypeInfo<RandomAppear>& t) {
    t.field("targets", &RandomAppear::targets)
        .field("firstDelay", &RandomAppear::firstDelay)
        .field("remainingTargets", &RandomAppear::remainingTargets)
        .method("RevealNext", &RandomAppear::RevealNext);
}

}  // namespace fm
