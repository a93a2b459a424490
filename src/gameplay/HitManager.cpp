/*
 * Compares the speed of each new collision with a threshold and invokes a scene event when it is
 * reached.
 */
#include "gameplay/HitManager.h"

#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"

#include <glm/geometric.hpp>

namespace fm {

void HitManager::onCollisionEnter(const eng::Collision& collision) {
    // The threshold itself counts: at 15, a relative velocity of (9, 12, 0) has length 15 and
    // fires.
    if (glm::length(collision.relativeVelocity) >= forceToDestroy) OnPlayerProceedForward.invoke();
}

void HitManager::describe(eng::TypeInfo<HitManager>& t) {
    t.field("forceToDestroy", &HitManager::forceToDestroy)
        .field("OnPlayerProceedForward", &HitManager::OnPlayerProceedForward)
        .field("_hasTriggeredOnce", &HitManager::_hasTriggeredOnce);
}

}  // namespace fm
