/*
 * Turns physics contacts of one body part into calls of EnemyAnimation::ReceiveDamage. Arrow
 * collisions are computed from the arrow, the impact speed and a random bonus, then shown as a
 * number; spike triggers pass a fixed amount and show none. Other tags cause no damage.
 */
#include "adventure/enemies/EnemyTakesDamage.h"

#include "adventure/enemies/EnemyAnimation.h"
#include "base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/HitScoreDisplay.h"

#include <string>

namespace fm {

namespace {
bool startsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the very start, so "Arrow2" passes and
    // "MyArrow" does not.
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

void EnemyTakesDamage::onCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other || !startsWith(other->tag(), "Arrow")) return;
    const ArrowManager* arrow = other->getComponent<ArrowManager>();
    // An arrow object without an ArrowManager brings no damage or bonus of its own, but its impact
    // speed still counts.
    const float arrowDamage = arrow ? arrow->Damage : 0.0f;
    const float speed = glm::length(collision.relativeVelocity);
    const float bonus = random().range(0.0f, arrowDamage);
    const int damage = ArrowDamage(arrowDamage, speed, bonus, resistence);
    if (enemyAnim) enemyAnim->ReceiveDamage(static_cast<float>(damage));
    showDamage(damage);
}

void EnemyTakesDamage::onTriggerEnter(eng::Collider& other) {
    gameplayLog(world(), name(), "Trigger with " + other.gameObject().name());
    if (startsWith(other.gameObject().tag(), "Spikes") && enemyAnim) enemyAnim->ReceiveDamage(50);
}

int EnemyTakesDamage::ArrowDamage(float arrowDamage, float impactSpeed, float bonus,
                                  float resistence) {
    // A resistence of zero or less is a data mistake: such a part takes the plain damage.
    const float divisor = resistence > 0 ? resistence : 1.0f;
    return static_cast<int>((arrowDamage + impactSpeed * 0.25f + bonus) / divisor);
}

void EnemyTakesDamage::showDamage(int damage) {
    // The effect is optional: without a template no number appears, though the damage has already
    // been passed on.
    if (!m_ImpactEffect) return;
    eng::GameObject& effect =
        world().instantiate(*m_ImpactEffect.get(), transform().position() + eng::Vec3(0, 0.3f, 0),
                            eng::Quat(1, 0, 0, 0));
    if (auto* display = effect.getComponentInChildren<HitScoreDisplay>(true)) {
        display->SetColor(eng::Color{1, 0, 0, 1});
        display->DisplayText("-" + std::to_string(damage));
    }
}

void EnemyTakesDamage::describe(eng::TypeInfo<EnemyTakesDamage>& t) {
    t.field("enemyAnim", &EnemyTakesDamage::enemyAnim)
        .field("resistence", &EnemyTakesDamage::resistence)
        .field("m_ImpactEffect", &EnemyTakesDamage::m_ImpactEffect);
}

}  // namespace fm
