// EnemySight: the field-of-view and line-of-sight test against the player, each physics step
// while the player stands in the enemy's sight sphere; it moves the enemy into attacking,
// chasing and searching.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
class SphereCollider;
}  // namespace eng

namespace fm {

class EnemyIA;

class EnemySight : public eng::Component {
public:
    /// Where no sighting is: far from any level.
    static constexpr eng::Vec3 kNoSighting{1000, 1000, 1000};

    bool canChasePlayer = false;
    float fieldOfViewAngle = 110;
    float hearingPrecision = 5;
    bool playerInSight = false;
    float attackDistance = 1;
    eng::Vec3 personalLastSighting = kNoSighting;
    eng::Ref<eng::SphereCollider> col;
    eng::Ref<eng::GameObject> player;
    eng::Ref<EnemyIA> enemyIA;
    eng::Vec3 previousSighting = kNoSighting;

    /// An enemy that may not chase drops this component; else it finds its partners.
    void awake() override;
    /// Takes the player from the rig registry when the scene did not name one.
    void start() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    /// One sight test against the player standing at `playerPosition`.
    void Look(eng::Vec3 playerPosition);
    /// Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
    static float AngleBetween(eng::Vec3 a, eng::Vec3 b);

    static void describe(eng::TypeInfo<EnemySight>& t);

private:
    bool isPlayer(const eng::Collider& other) const;
    /// The ray from the enemy's eyes reaches the player first.
    bool rayReachesPlayer(eng::Vec3 direction) const;
};

}  // namespace fm
