/*
 * Turns an arrow's contact with a zone, by trigger or by collision, into a hit of the zone's kind
 * on its target. Both callbacks share one ArrowMemory, so repeated contacts of a remembered arrow
 * are dropped.
 */
#include "gameplay/ArrowHit.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"

namespace fm {

bool isCountingArrow(const eng::GameObject& object) {
    return object.compareTag("Arrow") || object.compareTag("ArrowFire");
}

bool ArrowMemory::isNewArrow(eng::GameObject* object) {
    if (!object || !isCountingArrow(*object)) return false;
    for (const auto& seen : recent_)
        if (seen.get() == object) return false;
    // A ring of 8: the ninth new arrow overwrites the first, as next_ goes from 7 back to 0.
    recent_[next_].reset(object);
    next_ = (next_ + 1) % recent_.size();
    return true;
}

void ArrowHit::onTriggerEnter(eng::Collider& other) {
    if (seen_.isNewArrow(&other.attachedObject())) Hit();
}

void ArrowHit::onCollisionEnter(const eng::Collision& collision) {
    if (seen_.isNewArrow(collision.gameObject)) Hit();
}

void ArrowHit::Hit() {
    if (simpleTarget) simpleTarget->Hit(hitType);
}

void ArrowHit::describe(eng::TypeInfo<ArrowHit>& t) {
    t.field("hitType", &ArrowHit::hitType, {"ALMOST", "NORMAL", "PERFECT", "DAMAGE"})
        .field("simpleTarget", &ArrowHit::simpleTarget)
        .method("Hit", &ArrowHit::Hit);
}

}  // namespace fm
