// WayPoints: walks a scripted figure from point to point on the nav mesh, pausing at each.
#pragma once

#include "adventure/motion/AnimController.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

#include <vector>

namespace eng {
class AudioSource;
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace fm {

/// Idle, walking toward a point (`isRunning`), or pausing at a point while the NextWayPoint
/// sequence waits; StopAnimation returns it to idle from any of these. The agent's speed is
/// the level's time scale, one metre a second at normal speed.
class WayPoints : public AnimController {
public:
    float waitTime = 10;
    std::vector<eng::Ref<eng::Transform>> Points;
    int currentWayPoint = 0;
    bool loopTraject = true;
    eng::Ref<eng::AudioSource> WalkAudioSourceNotVR;
    /// Written by the owner: a dead figure walks without its sound.
    bool isDead = false;
    eng::Ref<eng::NavMeshAgent> navAgent;
    bool isRunning = false;

    /// Takes the object's own agent.
    void awake() override;
    /// While walking: follows the time scale and notices the arrival at the current point.
    void update() override;

    /// Walks to point 0 from wherever the figure stands.
    void StartAnimation() override;
    /// Cancels the pause, halts the agent and silences the walk.
    void StopAnimation() override;
    /// Restarts the pause at the current point, then walks on to the next.
    void GoToNextPoint();
    /// Heads for the last point without the arrival check and without the walking sound.
    void SetToLastDestination();

    static void describe(eng::TypeInfo<WayPoints>& t);

private:
    eng::Sequence NextWayPoint();
    void restartNextWayPoint();
    void stopNextWayPoint();
    /// Sends the agent to point `index`; a missing point or agent is skipped.
    void setDestination(int index);
    void startWalk();
    void stopWalk();
    bool arrived() const;
    float timeScale() const;

    eng::SequenceHandle next_;
};

}  // namespace fm
