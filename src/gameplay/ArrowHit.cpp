#include "gameplay/ArrowHit.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"

namespace fm {

bool isCountingArrow(const eng::GameObject& object) {
    return object.compareTag("Arrow") || object.compareTag("ArrowFire");
}

void ArrowHit::onTriggerEnter(eng::Collider& other) {
    if (isCountingArrow(other.attachedObject())) Hit();
}

void ArrowHit::onCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject && isCountingArrow(*collision.gameObject)) Hit();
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
