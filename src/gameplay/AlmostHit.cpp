/*
 * Spawns the "Almost!" effect when an arrow touches this object's collider, whether as a trigger
 * or as a solid collision. Both callbacks ask the same seen_ memory before calling Hit(), which
 * does no such check itself and so shows the effect on each direct call.
 */
#include "gameplay/AlmostHit.h"

#include "economy/EconomyRefs.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/HitScoreDisplay.h"

namespace fm {

void AlmostHit::onTriggerEnter(eng::Collider& other) {
    if (seen_.isNewArrow(&other.attachedObject())) Hit();
}

void AlmostHit::onCollisionEnter(const eng::Collision& collision) {
    if (seen_.isNewArrow(collision.gameObject)) Hit();
}

void AlmostHit::Hit() {
    if (!m_ImpactEffect) return;
    eng::GameObject& effect =
        world().instantiate(*m_ImpactEffect.get(), transform().position() + eng::Vec3(0, 0.5f, 0),
                            transform().rotation());
    auto* display = effect.getComponentInChildren<HitScoreDisplay>(true);
    if (!display) return;
    // Scales 0 to 255 down to 0 to 1, alpha included: 51 becomes 0.2 and 255 becomes 1.
    const eng::Vec4 c = m_textColor / 255.0f;
    display->SetColor(eng::Color{c.x, c.y, c.z, c.w});
    // The palette, when on, replaces the colour just set.
    display->DisplayHit(traduction(world(), "Almost!"), HIT_TYPE::ALMOST);
}

void AlmostHit::describe(eng::TypeInfo<AlmostHit>& t) {
    t.field("m_ImpactEffect", &AlmostHit::m_ImpactEffect)
        .field("m_textColor", &AlmostHit::m_textColor)
        .method("Hit", &AlmostHit::Hit);
}

}  // namespace fm
