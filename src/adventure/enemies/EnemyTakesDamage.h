// EnemyTakesDamage: one per hittable collider of an enemy's body; turns arrow hits and spike
// traps into damage and shows the floating damage number.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class EnemyAnimation;

class EnemyTakesDamage : public eng::Component {
public:
    eng::Ref<EnemyAnimation> enemyAnim;
    /// Divides arrow damage: tougher body parts have more.
    float resistence = 1;
    eng::TemplateRef m_ImpactEffect;

    /// An arrow's damage: its own, a quarter of the impact speed and a random bonus.
    void onCollisionEnter(const eng::Collision& collision) override;
    /// Spikes deal 50.
    void onTriggerEnter(eng::Collider& other) override;

    /// (damage + speed × 0.25 + bonus) ÷ resistence, truncated toward zero.
    static int ArrowDamage(float arrowDamage, float impactSpeed, float bonus, float resistence);

    static void describe(eng::TypeInfo<EnemyTakesDamage>& t);

private:
    void showDamage(int damage);
};

}  // namespace fm
