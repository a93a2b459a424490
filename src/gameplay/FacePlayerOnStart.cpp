/*
 * Finds the player if none is set, optionally leaves the parent, then sets the object's rotation
 * once from the horizontal direction to the player.
 */
#include "gameplay/FacePlayerOnStart.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

void FacePlayerOnStart::Face() {
    if (!player)
        if (eng::GameObject* p = world().findWithTag("Player")) player = &p->transform();
    // The detach comes before the null check, so it happens even when no player is found.
    if (detachFromParent) transform().setParent(nullptr, true);
    eng::Transform* target = player.get();
    if (!target) return;
    eng::Vec3 d = target->position() - transform().position();
    // With the height difference dropped, the object turns about the vertical axis only.
    d.y = 0;
    // Closer than about 0.00001 units horizontally there is no direction to look along, so the
    // rotation is left as it was.
    if (glm::dot(d, d) < 1e-10f) return;
    if (uiMessage) {
        float heading = eng::math::eulerAngles(eng::math::lookRotation(-d)).y;
        transform().setRotation(eng::math::euler(0, heading + 90, 0));
    } else {
        eng::Vec3 e = eng::math::eulerAngles(eng::math::lookRotation(d));
        transform().setRotation(eng::math::euler(e.x - 90, e.y, e.z));
    }
}

void FacePlayerOnStart::describe(eng::TypeInfo<FacePlayerOnStart>& t) {
    t.field("detachFromParent", &FacePlayerOnStart::detachFromParent)
        .field("uiMessage", &FacePlayerOnStart::uiMessage)
        .field("player", &FacePlayerOnStart::player)
        .method("Face", &FacePlayerOnStart::Face);
}

}  // namespace fm
