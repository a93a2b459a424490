/*
 * Copies this object's world rotation onto the head each late update, and does nothing while no
 * head is set.
 */
#include "gameplay/HeadRotation.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"

namespace fm {

void HeadRotation::lateUpdate() {
    if (eng::Transform* h = head.get()) h->setRotation(transform().rotation());
}

void HeadRotation::describe(eng::TypeInfo<HeadRotation>& t) {
    t.field("head", &HeadRotation::head);
}

}  // namespace fm
