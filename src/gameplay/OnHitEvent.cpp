/*
 * Filters collisions by the other object's tag and passes matches on as a scene event.
 */
#include "gameplay/OnHitEvent.h"

#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"

namespace fm {

void OnHitEvent::onCollisionEnter(const eng::Collision& collision) {
    // A prefix test, so "Arrow" also accepts a tag like "ArrowFire".
    if (collision.gameObject && collision.gameObject->tag().starts_with(tagStart))
        OnShotEvent.invoke();
}

void OnHitEvent::describe(eng::TypeInfo<OnHitEvent>& t) {
    t.field("OnShotEvent", &OnHitEvent::OnShotEvent).field("tagStart", &OnHitEvent::tagStart);
}

}  // namespace fm
