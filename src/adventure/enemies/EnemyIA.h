// EnemyIA: an enemy's state machine: patrol, search, chase, attack, flinch, taunt and die, the
// agent's speeds and destinations, health and the enemy's two audio sources.
#pragma once

#include "base/maths.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"

#include <vector>

namespace eng {
template <class T>
class TypeInfo;
class AudioSource;
class NavMeshAgent;
class SphereCollider;
}  // namespace eng

namespace fm {

class EnemySight;
class EnemyAnimation;

class EnemyIA : public eng::Component {
public:
    enum class EnemyIAStateslist {
        ENEMY_PATROL,
        ENEMY_SEARCHING,
        ENEMY_CHASING,
        ENEMY_TAKING_DAMAGE,
        ENEMY_ATTACKING,
        ENEMY_TAUNT,
        ENEMY_DYING
    };
    using State = EnemyIAStateslist;

    float health = 100;
    bool isDead = false;
    float destroyAfterDeath = 15;
    eng::SceneEvent onDieEvent;
    float attackRate = 0.5f;
    float attackStrength = 0.1f;
    float patrolSpeed = 2;
    float chaseSpeed = 5;
    float searchingSpeed = 4;
    float chaseWaitTime = 5;
    float patrolWaitTime = 1;
    float hitWaitTime = 0.5f;
    float tauntWaitTime = 1.9f;
    float searchingDuration = 10;
    float searchWaitTime = 0.5f;
    std::vector<eng::Ref<eng::Transform>> patrolWayPoints;
    bool attackAtDestination = false;
    bool randomTraject = false;
    State enemyState = State::ENEMY_PATROL;
    eng::Ref<eng::AudioSource> enemyMoveAudioNotVR;
    eng::Ref<eng::AudioSource> enemyAudioNotVR;
    State lastState = State::ENEMY_PATROL;
    eng::Ref<EnemySight> enemySight;
    eng::Ref<EnemyAnimation> enemyAnim;
    eng::Ref<eng::NavMeshAgent> nav;
    eng::Ref<eng::SphereCollider> col;
    float chaseTimer = 0;
    float patrolTimer = 0;
    float takingDamageTimer = 0;
    float attackingTimer = 0;
    float searchTimer = 0;
    float tauntTimer = 0;
    int wayPointIndex = 0;
    int attackIndex = 0;
    bool vrMode = false;

    /// Finds the sight, animation, agent and sight sphere on its own object when unset.
    void awake() override;
    /// A random route starts at a random point (the spawner has given the route by now).
    void start() override;
    /// The current state's step, then the footstep loop; nothing once dead.
    void update() override;

    /// The only way the state changes; a repeated state keeps lastState.
    void SetState(State state);
    void BackToLastState() { SetState(lastState); }
    int getAttackIndex() const { return attackIndex; }
    /// Unless sounds are muted: the voice source plays `clip`.
    void playAudio(const eng::AssetRef<eng::AudioClip>& clip);
    /// A guess near `target`, the worse the farther it is from the enemy.
    eng::Vec3 ApproximationPosition(eng::Vec3 target);

    /// The sight component while it still works (null once removed or never wanted).
    EnemySight* sight() const;

    static void describe(eng::TypeInfo<EnemyIA>& t);

private:
    void patrolStep(float dt);
    void searchingStep(float dt);
    void chasingStep();
    void attackingStep(float dt);
    void takingDamageStep(float dt);
    void tauntStep(float dt);
    void dyingStep();
    void movementSound();
    /// Remaining distance below the stopping distance.
    bool arrived() const;
    void goToPoint(int index);
    float timeScale() const;
    bool soundsMuted() const;
};

}  // namespace fm
