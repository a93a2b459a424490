// NavMeshAgent: walks its object along nav mesh paths and turns it to face where it goes.
#pragma once

#include "base/maths.h"
#include "engine/navigation/nav_agent_motion.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

class NavigationSystem;

/// Moved by the navigation subsystem each frame, after update and before animation.
/// Setting the object's position directly warps the agent there.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;             // metres per second at most
    float angularSpeed = 120.0f;    // degrees per second the object turns at most
    float acceleration = 8.0f;      // metres per second per second
    float stoppingDistance = 0.0f;  // the agent stops this far from the end of its path
    float baseOffset = 0.0f;        // height of the object above the mesh surface
    bool autoBraking = true;        // slow down so as to stop at the stopping distance
    bool updateRotation = true;     // turn the object towards its velocity

    /// Plans a path at once when the agent stands on a mesh; true when a path was found.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    /// Drops the path; the agent slows to a halt.
    void resetPath();
    /// Puts the agent (and its object) at the mesh point nearest `p`, keeping its destination.
    bool warp(Vec3 p);

    bool hasPath() const { return motion_.hasPath(); }
    /// Distance left along the path; 0 with no path and once arrived.
    float remainingDistance() const { return hasPath() ? remaining_ : 0.0f; }
    bool isStopped() const { return stopped_; }
    /// A stopped agent keeps its path but brakes and does not follow it.
    void setIsStopped(bool stopped) { stopped_ = stopped; }
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) { velocity_ = v; }
    /// The velocity the agent wants along its path, before acceleration limits it.
    Vec3 desiredVelocity() const { return desired_; }
    /// True while the agent stands on a nav mesh.
    bool isOnNavMesh() const { return motion_.placed(); }

    void onEnable() override;
    void onDisable() override;

    /// One frame of movement (called by the navigation subsystem).
    void simulate(NavigationSystem& nav, float dt);
    /// Its mesh is going away: the agent must be placed again.
    void dropMesh(const NavMesh& mesh);

    static void describe(TypeInfo<NavMeshAgent>& t);

private:
    /// Looked up on first use: game code may set a destination every frame.
    NavigationSystem* nav();
    bool ensurePlaced(NavigationSystem& nav);
    void followWarp(NavigationSystem& nav);
    void steer(float dt);
    void turn(float dt);
    void writePosition();
    float measureRemaining();

    NavigationSystem* nav_ = nullptr;
    NavAgentMotion motion_;
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    Vec3 desired_{0, 0, 0};
    Vec3 written_{0, 0, 0};  // where we last put the object, to notice outside moves
    Vec3 steerTarget_{0, 0, 0};
    float remaining_ = 0;
    bool wantsPath_ = false;  // a destination waits for a mesh to plan on
    bool stopped_ = false;
};

}  // namespace eng
