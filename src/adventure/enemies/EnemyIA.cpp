/*
 * Drives one enemy as a state machine: each update runs the step that belongs to enemyState and
 * then fits the footstep sound to the agent's speed. The steps share the nav agent and a set of
 * timers, and they change state through SetState, which also settles timers, voice and the agent's
 * stop flag. EnemySight calls SetState from its trigger callbacks, so the state can change between
 * two updates. Chasing and searching read their target from the sighting fields of that component.
 * Death ends the cycle: the dying step sets isDead, and from then on updates and state changes are
 * ignored.
 */
#include "adventure/enemies/EnemyIA.h"

#include "adventure/enemies/EnemyAnimation.h"
#include "adventure/enemies/EnemySight.h"
#include "base/random.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/LevelParameters.h"
#include "world/SoundManager.h"

namespace fm {

using State = EnemyIA::State;

void EnemyIA::awake() {
    // References already set are kept; the lookup on the enemy's own object only fills empty ones.
    if (!enemySight) enemySight.reset(getComponent<EnemySight>());
    if (!enemyAnim) enemyAnim.reset(getComponent<EnemyAnimation>());
    if (!nav) nav.reset(getComponent<eng::NavMeshAgent>());
    if (!col) col.reset(getComponent<eng::SphereCollider>());
    attackIndex = 1;
}

void EnemyIA::start() {
    if (randomTraject && !patrolWayPoints.empty())
        wayPointIndex = random().range(0, static_cast<int>(patrolWayPoints.size()));
}

void EnemyIA::update() {
    // The object outlives its death by destroyAfterDeath seconds, so updates may still arrive;
    // returning here keeps the dying step and its event from running twice.
    if (isDead) return;
    const float dt = eng::Time::deltaTime();
    switch (enemyState) {
        case State::ENEMY_PATROL:
            patrolStep(dt);
            break;
        case State::ENEMY_SEARCHING:
            searchingStep(dt);
            break;
        case State::ENEMY_CHASING:
            chasingStep();
            break;
        case State::ENEMY_ATTACKING:
            attackingStep(dt);
            break;
        case State::ENEMY_TAKING_DAMAGE:
            takingDamageStep(dt);
            break;
        case State::ENEMY_TAUNT:
            tauntStep(dt);
            break;
        case State::ENEMY_DYING:
            dyingStep();
            break;
    }
    // Runs after the step so that a death in this update silences the footsteps at once; later
    // updates return before reaching this line.
    movementSound();
}

void EnemyIA::SetState(State state) {
    // The killing blow is final: the sight test of the physics steps before the dying step
    // must not call the enemy back to searching.
    if (isDead || (enemyState == State::ENEMY_DYING && state != State::ENEMY_DYING)) return;
    // lastState must be set before the timer test below, which asks which state is being left.
    // From patrol to searching, patrolTimer restarts; from a taunt back to searching, it runs on.
    // Repeated searching calls from EnemySight restart it too, unless lastState is the taunt.
    if (state != enemyState) lastState = enemyState;
    // A search interrupted by a taunt keeps the time it has searched.
    if ((state == State::ENEMY_PATROL || state == State::ENEMY_SEARCHING) &&
        lastState != State::ENEMY_TAUNT)
        patrolTimer = 0;
    // Releases the agent that an attack, flinch or taunt had stopped. The flinch and taunt steps
    // stop it again in their own update.
    if (state != State::ENEMY_ATTACKING && nav && nav->hasPath()) nav->setIsStopped(false);
    // Another hit during a flinch leaves takingDamageTimer running, so it does not prolong the
    // flinch.
    if (state == State::ENEMY_TAKING_DAMAGE) {
        if (enemyAudioNotVR && !enemyAudioNotVR->isPlaying() && !soundsMuted())
            enemyAudioNotVR->play();
    } else {
        takingDamageTimer = 0;
        if (enemyAudioNotVR) enemyAudioNotVR->stop();
        if (state == State::ENEMY_TAUNT) tauntTimer = 0;
    }
    enemyState = state;
}

// The clip stays set on the source, so the flinch sound started in SetState uses whichever clip
// was set last.
void EnemyIA::playAudio(const eng::AssetRef<eng::AudioClip>& clip) {
    if (!enemyAudioNotVR || soundsMuted()) return;
    enemyAudioNotVR->setClip(clip);
    enemyAudioNotVR->play();
}

// The error grows with distance and hearingPrecision and shrinks with the sight sphere's radius.
// At distance 4, precision 5 and radius 10 it is 4 * 5 / 10 = 2, so x and z each shift by at most
// 1 either way, while y stays. Without a working sight or a positive radius the error is 0 and the
// target comes back unchanged.
eng::Vec3 EnemyIA::ApproximationPosition(eng::Vec3 target) {
    float error = 0;
    if (sight() && col && col->radius() > 0)
        error = glm::length(transform().position() - target) * enemySight->hearingPrecision /
                col->radius();
    const float r1 = random().value();
    const float r2 = random().value();
    return {target.x + error * (r1 - 0.5f), target.y, target.z + error * (r2 - 0.5f)};
}

EnemySight* EnemyIA::sight() const {
    EnemySight* s = enemySight.get();
    return s && s->enabled() && !s->gameObject().isMarkedForDestroy() ? s : nullptr;
}

// patrolTimer measures only the wait at a point: it is cleared while walking and again when the
// agent is sent on.
void EnemyIA::patrolStep(float dt) {
    if (!nav) return;
    nav->speed = patrolSpeed * timeScale();
    if (patrolWayPoints.empty()) return;
    if (arrived()) {
        // A remaining distance of exactly 0 does not start the attack; such an agent waits and
        // moves on to the next point.
        if (nav->remainingDistance() > 0 && attackAtDestination) {
            SetState(State::ENEMY_ATTACKING);
            return;
        }
        patrolTimer += dt;
        if (patrolTimer <= patrolWaitTime) return;
        const int count = static_cast<int>(patrolWayPoints.size());
        // In order, the route wraps: with 3 points, index 2 gives 3, which becomes 0. A random
        // route may draw the same point again.
        int next = randomTraject ? random().range(0, count) : wayPointIndex + 1;
        if (next >= count) next = 0;
        wayPointIndex = next;
        goToPoint(wayPointIndex);
    }
    patrolTimer = 0;
}

// Two clocks run here: patrolTimer, borrowed from patrol, limits the whole search, and searchTimer
// spaces out the new destinations. The limit is tested before the agent is needed, so a search
// ends even without one.
void EnemyIA::searchingStep(float dt) {
    patrolTimer += dt;
    if (patrolTimer > searchingDuration) {
        SetState(State::ENEMY_PATROL);
        return;
    }
    if (!nav) return;
    nav->speed = searchingSpeed * timeScale();
    if (patrolWayPoints.empty()) return;
    // An agent that is nearly still counts as finished too, so one that is stuck on its way also
    // gets a new destination.
    if (!arrived() && glm::length(nav->velocity()) >= 0.1f) return;
    searchTimer += dt;
    EnemySight* s = sight();
    if (searchTimer > searchWaitTime) {
        searchTimer = 0;
        if (s) {
            const eng::Vec3 guess = ApproximationPosition(s->personalLastSighting);
            // A guess within the stopping distance of the current destination would change
            // nothing, so the path is kept.
            if (glm::length(nav->destination() - guess) > nav->stoppingDistance)
                nav->setDestination(guess);
            return;
        }
    } else {
        // The draw is made once per update, so the odds depend on the frame rate: 30 updates of
        // waiting give about a 9 % chance of a taunt.
        if (random().value() >= 0.003f) return;
        SetState(State::ENEMY_TAUNT);
        if (s) {
            nav->setDestination(ApproximationPosition(s->personalLastSighting));
            return;
        }
    }
    // Reached only without a working sight: there is no sighting to guess from, so a random patrol
    // point serves instead.
    goToPoint(random().range(0, static_cast<int>(patrolWayPoints.size())));
}

void EnemyIA::chasingStep() {
    if (!nav) return;
    nav->speed = chaseSpeed * timeScale();
    EnemySight* s = sight();
    if (!s) return;
    // A new path is requested only once the sighting has moved by at least 0.00001 units.
    // EnemySight resets previousSighting when the player leaves the sphere, so the next chase sets
    // a destination again.
    const eng::Vec3 d = s->personalLastSighting - s->previousSighting;
    if (glm::dot(d, d) >= 1e-10f) {
        s->previousSighting = s->personalLastSighting;
        nav->setDestination(s->personalLastSighting);
    }
}

// attackRate is the pause between attacks in seconds, so a larger value means slower attacks. The
// timer is not cleared on entering or leaving the state, so a new attack may begin with part of
// the pause already served.
void EnemyIA::attackingStep(float dt) {
    if (nav) nav->setIsStopped(true);
    if (attackingTimer > attackRate) {
        if (enemyAnim) enemyAnim->Attack();
        attackingTimer = 0;
    } else {
        attackingTimer += dt;
    }
}

// The agent is held in every update because SetState releases an agent with a path even when it
// enters this state.
void EnemyIA::takingDamageStep(float dt) {
    takingDamageTimer += dt;
    if (nav) {
        nav->setVelocity(eng::Vec3(0));
        nav->setIsStopped(true);
    }
    if (takingDamageTimer > hitWaitTime)
        // A patrolling enemy that is hit starts looking for whoever shot it.
        SetState(lastState == State::ENEMY_PATROL ? State::ENEMY_SEARCHING : lastState);
}

void EnemyIA::tauntStep(float dt) {
    if (nav) {
        nav->setIsStopped(true);
        nav->setVelocity(eng::Vec3(0));
    }
    tauntTimer += dt;
    if (tauntTimer > tauntWaitTime) {
        // SetState releases only an agent that has a path, so the stop is lifted here for the
        // other case. If lastState is attacking, the next attacking step stops the agent again.
        if (nav) nav->setIsStopped(false);
        SetState(lastState);
    }
}

void EnemyIA::dyingStep() {
    if (enemyAnim) world().destroy(*enemyAnim);
    if (enemySight) world().destroy(*enemySight);
    if (enemyAudioNotVR) enemyAudioNotVR->stop();
    if (nav) nav->setIsStopped(true);
    // Set before the event, so a listener that calls SetState can no longer revive the enemy.
    isDead = true;
    onDieEvent.invoke();
    world().destroy(gameObject(), destroyAfterDeath);
}

// Play and stop are called only when the source is in the wrong condition, so a running loop is
// not restarted in each update.
void EnemyIA::movementSound() {
    eng::AudioSource* steps = enemyMoveAudioNotVR.get();
    if (!steps) return;
    const bool still = !nav || glm::length(nav->velocity()) < 0.1f || isDead;
    if (still || soundsMuted()) {
        if (steps->isPlaying()) steps->stop();
    } else if (!steps->isPlaying()) {
        steps->play();
    }
}

// Needs a non-null nav; both callers test it first.
bool EnemyIA::arrived() const {
    return nav->remainingDistance() < nav->stoppingDistance;
}

void EnemyIA::goToPoint(int index) {
    // A bad index or a point that no longer exists leaves the agent's present destination in
    // force.
    if (index < 0 || index >= static_cast<int>(patrolWayPoints.size())) return;
    if (eng::Transform* point = patrolWayPoints[static_cast<std::size_t>(index)].get())
        nav->setDestination(point->position());
}

// Read in every moving step, so a change of the level's time scale reaches the agent's speed at
// the next update.
float EnemyIA::timeScale() const {
    const LevelParameters* level = LevelParameters::instance(world());
    return level ? level->m_timeScale : 1.0f;
}

bool EnemyIA::soundsMuted() const {
    const SoundManager* sounds = SoundManager::of(world());
    return sounds && sounds->mute;
}

void EnemyIA::describe(eng::TypeInfo<EnemyIA>& t) {
    // The names follow the order of EnemyIAStateslist, where taking damage (3) comes before
    // attacking (4), unlike the switch in update. Change both lists together.
    static const std::initializer_list<const char*> states = {
        "ENEMY_PATROL",    "ENEMY_SEARCHING", "ENEMY_CHASING", "ENEMY_TAKING_DAMAGE",
        "ENEMY_ATTACKING", "ENEMY_TAUNT",     "ENEMY_DYING"};
    t.field("health", &EnemyIA::health)
        .field("isDead", &EnemyIA::isDead)
        .field("destroyAfterDeath", &EnemyIA::destroyAfterDeath)
        .field("onDieEvent", &EnemyIA::onDieEvent)
        .field("attackRate", &EnemyIA::attackRate)
        .field("attackStrength", &EnemyIA::attackStrength)
        .field("patrolSpeed", &EnemyIA::patrolSpeed)
        .field("chaseSpeed", &EnemyIA::chaseSpeed)
        .field("searchingSpeed", &EnemyIA::searchingSpeed)
        .field("chaseWaitTime", &EnemyIA::chaseWaitTime)
        .field("patrolWaitTime", &EnemyIA::patrolWaitTime)
        .field("hitWaitTime", &EnemyIA::hitWaitTime)
        .field("tauntWaitTime", &EnemyIA::tauntWaitTime)
        .field("searchingDuration", &EnemyIA::searchingDuration)
        .field("searchWaitTime", &EnemyIA::searchWaitTime)
        .field("patrolWayPoints", &EnemyIA::patrolWayPoints)
        .field("attackAtDestination", &EnemyIA::attackAtDestination)
        .field("randomTraject", &EnemyIA::randomTraject)
        .field("enemyState", &EnemyIA::enemyState, states)
        .field("enemyMoveAudioNotVR", &EnemyIA::enemyMoveAudioNotVR)
        .field("enemyAudioNotVR", &EnemyIA::enemyAudioNotVR)
        .field("lastState", &EnemyIA::lastState, states)
        .field("enemySight", &EnemyIA::enemySight)
        .field("enemyAnim", &EnemyIA::enemyAnim)
        .field("nav", &EnemyIA::nav)
        .field("col", &EnemyIA::col)
        .field("chaseTimer", &EnemyIA::chaseTimer)
        .field("patrolTimer", &EnemyIA::patrolTimer)
        .field("takingDamageTimer", &EnemyIA::takingDamageTimer)
        .field("attackingTimer", &EnemyIA::attackingTimer)
        .field("searchTimer", &EnemyIA::searchTimer)
        .field("tauntTimer", &EnemyIA::tauntTimer)
        .field("wayPointIndex", &EnemyIA::wayPointIndex)
        .field("vrMode", &EnemyIA::vrMode)
        .method("BackToLastState", &EnemyIA::BackToLastState);
}

}  // namespace fm
