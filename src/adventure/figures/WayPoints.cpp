/*
 * Sends a navigation agent along a list of points, pausing at each one. StartAnimation heads for
 * point 0 and sets isRunning; update then watches for arrival, ends the walk and, when looping,
 * starts the NextWayPoint sequence. That sequence waits, advances the index and starts walking
 * again. The handle next_ tracks the pending wait, so that stopping or redirecting the figure can
 * cancel it.
 */
#include "adventure/figures/WayPoints.h"

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/LevelParameters.h"
#include "world/SoundManager.h"

namespace fm {

void WayPoints::awake() {
    if (!navAgent) navAgent.reset(getComponent<eng::NavMeshAgent>());
}

void WayPoints::update() {
    if (!isRunning) return;
    // The agent's speed is overwritten on every running update, so a value set elsewhere does not
    // last: a time scale of 0.5 gives a speed of 0.5.
    if (eng::NavMeshAgent* agent = navAgent.get()) agent->speed = timeScale();
    if (!arrived()) return;
    if (loopTraject) restartNextWayPoint();
    // Clearing isRunning makes arrival count once. Otherwise each update would restart the wait
    // and it could not run out.
    stopWalk();
}

void WayPoints::StartAnimation() {
    currentWayPoint = 0;
    if (Points.empty()) return;
    setDestination(0);
    if (eng::NavMeshAgent* agent = navAgent.get()) agent->setIsStopped(false);
    startWalk();
}

void WayPoints::StopAnimation() {
    // Cancelled first, as a pending wait would otherwise set a new destination and start the walk
    // again after the stop.
    stopNextWayPoint();
    if (eng::NavMeshAgent* agent = navAgent.get()) agent->setIsStopped(true);
    stopWalk();
}

void WayPoints::GoToNextPoint() {
    restartNextWayPoint();
}

void WayPoints::SetToLastDestination() {
    stopNextWayPoint();
    if (Points.empty()) return;
    currentWayPoint = static_cast<int>(Points.size()) - 1;
    setDestination(currentWayPoint);
    if (eng::NavMeshAgent* agent = navAgent.get()) agent->setIsStopped(false);
    // With this off, update ignores the arrival, so no further point follows the last one even
    // when loopTraject is set.
    isRunning = false;
}

eng::Sequence WayPoints::NextWayPoint() {
    co_await eng::Wait::seconds(waitTime);
    // The wait is over, so the handle is dropped; a later stop then has no finished sequence to
    // cancel.
    next_ = {};
    if (Points.empty()) co_return;
    // Wraps to the start: with 3 points, index 2 becomes 3 % 3 = 0. The empty check above also
    // prevents a modulo by zero.
    currentWayPoint = (currentWayPoint + 1) % static_cast<int>(Points.size());
    setDestination(currentWayPoint);
    startWalk();
}

// Replaces any pending wait, so repeated calls restart the pause instead of skipping several
// points.
void WayPoints::restartNextWayPoint() {
    stopNextWayPoint();
    next_ = startSequence(NextWayPoint());
}

void WayPoints::stopNextWayPoint() {
    if (next_) stopSequence(next_);
    next_ = {};
}

// Without an agent or with an index out of range this does nothing; for an unset point it warns
// and gives the agent no new destination.
void WayPoints::setDestination(int index) {
    eng::NavMeshAgent* agent = navAgent.get();
    if (!agent || index < 0 || index >= static_cast<int>(Points.size())) return;
    if (eng::Transform* point = Points[static_cast<size_t>(index)].get())
        agent->setDestination(point->position());
    else
        eng::log::warn("{}: WayPoints.Points[{}] is unset or gone; the figure stays", name(),
                       index);
}

void WayPoints::startWalk() {
    // Set before the audio checks, so a figure without a sound source still walks.
    isRunning = true;
    eng::AudioSource* walk = WalkAudioSourceNotVR.get();
    if (!walk) return;
    SoundManager* sound = SoundManager::of(world());
    if (isDead || (sound && sound->mute)) {
        walk->stop();
    } else {
        walk->loop = true;
        walk->play();
    }
}

void WayPoints::stopWalk() {
    isRunning = false;
    if (eng::AudioSource* walk = WalkAudioSourceNotVR.get()) walk->stop();
}

bool WayPoints::arrived() const {
    const eng::NavMeshAgent* agent = navAgent.get();
    // Without an agent the figure cannot leave the spot it stands on: it is there already.
    if (!agent) return true;
    // Not yet placed on a mesh: the path is still to be planned.
    if (!agent->isOnNavMesh()) return false;
    // The comparison includes equality, so a stopping distance of 0 is met when the remaining
    // distance is exactly 0.
    return agent->remainingDistance() <= agent->stoppingDistance;
}

float WayPoints::timeScale() const {
    LevelParameters* level = LevelParameters::instance(world());
    // Without level parameters the figure moves at normal scale.
    return level ? level->m_timeScale : 1.0f;
}

void WayPoints::describe(eng::TypeInfo<WayPoints>& t) {
    t.base<AnimController>()
        .field("waitTime", &WayPoints::waitTime)
        .field("Points", &WayPoints::Points)
        .field("currentWayPoint", &WayPoints::currentWayPoint)
        .field("loopTraject", &WayPoints::loopTraject)
        .field("WalkAudioSourceNotVR", &WayPoints::WalkAudioSourceNotVR)
        .field("isDead", &WayPoints::isDead)
        .field("navAgent", &WayPoints::navAgent)
        .field("isRunning", &WayPoints::isRunning)
        .method("GoToNextPoint", &WayPoints::GoToNextPoint)
        .method("SetToLastDestination", &WayPoints::SetToLastDestination);
}

}  // namespace fm
