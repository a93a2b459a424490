/*
 * Moves an agent in a fixed frame order: place it on a mesh, notice outside moves, plan a waiting
 * destination, steer, test for arrival, then write the object's position and turn it. The mesh
 * position in motion_ leads and the transform follows. written_ ties the two together, so a
 * transform that differs from it counts as a warp. wantsPath_ carries the destination over times
 * without a mesh.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/navigation_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Closer than this to the end of the path counts as there, whatever the stopping distance.
constexpr float kArriveDistance = 0.01f;
// Outside moves smaller than this are float noise from our own writes, not warps.
constexpr float kWarpDistance2 = 1e-8f;
// Slower than this the agent keeps its facing.
constexpr float kTurnSpeed = 0.05f;
}  // namespace

void NavMeshAgent::describe(TypeInfo<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .method("ResetPath", &NavMeshAgent::resetPath);
}

void NavMeshAgent::onEnable() {
    if (auto* nav = world().subsystem<NavigationSystem>()) nav->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* nav = world().subsystem<NavigationSystem>()) nav->removeAgent(*this);
    // Re-enabled, the agent is placed again where its object then stands.
    wantsPath_ = wantsPath_ || motion_.hasPath();
    motion_.unplace();
    velocity_ = desired_ = Vec3(0);
}

NavigationSystem* NavMeshAgent::nav() {
    if (!nav_) nav_ = world().subsystem<NavigationSystem>();
    return nav_;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    // Stored before anything can fail: for a disabled or unplaced agent this returns false, yet
    // the destination waits and is planned once the agent is placed.
    destination_ = target;
    wantsPath_ = true;
    auto* nav = this->nav();
    if (!nav || !isActiveAndEnabled() || !ensurePlaced(*nav)) return false;
    followWarp(*nav);
    wantsPath_ = false;
    bool found = motion_.plan(target);
    remaining_ = found ? measureRemaining() : 0;
    return found;
}

void NavMeshAgent::resetPath() {
    // Cleared along with the path, or the next simulate() would plan the old destination again.
    // velocity_ stays as it is for steer() to brake.
    wantsPath_ = false;
    motion_.clearPath();
    remaining_ = 0;
}

bool NavMeshAgent::warp(Vec3 p) {
    transform().setPosition(p);
    auto* nav = this->nav();
    if (!nav) return false;
    if (!motion_.placed()) return ensurePlaced(*nav);
    followWarp(*nav);
    return motion_.placed();
}

void NavMeshAgent::dropMesh(const NavMesh& mesh) {
    if (motion_.mesh() != &mesh) return;
    wantsPath_ = wantsPath_ || motion_.hasPath();
    motion_.unplace();
}

bool NavMeshAgent::ensurePlaced(NavigationSystem& nav) {
    if (motion_.placed()) return true;
    auto mesh = nav.meshFor(gameObject().scene());
    // The search starts at the agent's foot: an object at height 1.2 with baseOffset 1 looks
    // around height 0.2.
    if (!mesh || !motion_.place(mesh, transform().position() - Vec3(0, baseOffset, 0)))
        return false;
    // Snaps the object to the mesh and brings written_ up to date, so that followWarp() does not
    // take the snap for an outside move.
    writePosition();
    if (wantsPath_) {
        wantsPath_ = false;
        motion_.plan(destination_);
    }
    return true;
}

void NavMeshAgent::followWarp(NavigationSystem& nav) {
    Vec3 now = transform().position();
    Vec3 d = now - written_;
    if (glm::dot(d, d) <= kWarpDistance2) return;
    bool hadPath = motion_.hasPath();
    motion_.unplace();
    wantsPath_ = wantsPath_ || hadPath;
    ensurePlaced(nav);
}

void NavMeshAgent::simulate(NavigationSystem& nav, float dt) {
    if (!ensurePlaced(nav)) return;
    followWarp(nav);
    if (!motion_.placed()) return;
    if (wantsPath_) {
        wantsPath_ = false;
        motion_.plan(destination_);
    }
    // steer() reads remaining_ and steerTarget_, so both must be fresh before it runs. After the
    // move the distance is measured again to test for arrival.
    if (motion_.hasPath()) remaining_ = measureRemaining();
    steer(dt);
    if (motion_.hasPath()) {
        remaining_ = measureRemaining();
        if (remaining_ <= std::max(stoppingDistance, kArriveDistance)) {
            motion_.clearPath();
            remaining_ = 0;
            velocity_ = desired_ = Vec3(0);
        }
    }
    writePosition();
    turn(dt);
}

void NavMeshAgent::steer(float dt) {
    Vec3 pos = motion_.position();
    desired_ = Vec3(0);
    bool following = motion_.hasPath() && !stopped_;
    if (following) {
        Vec3 to = steerTarget_ - pos;
        to.y = 0;
        float len = glm::length(to);
        float top = speed;
        // sqrt(2 * a * d) is the highest speed from which the agent can still stop within d. At
        // acceleration 8 with 0.25 m to go that is 2 m/s; with 1 m to go it is 4, so the default
        // speed of 3.5 applies.
        if (autoBraking)
            top = std::min(
                top, std::sqrt(2 * acceleration * std::max(0.0f, remaining_ - stoppingDistance)));
        if (len > 1e-5f) desired_ = to / len * top;
    }
    // Without a path, or when stopped, desired_ is zero and this same line does the braking.
    velocity_ = math::moveTowards(velocity_, desired_, acceleration * dt);
    if (dt <= 0 || velocity_ == Vec3(0)) return;
    Vec3 step = velocity_ * dt;
    // Never run past the end of the path in one frame.
    float len = glm::length(step);
    if (following && len > remaining_) step *= remaining_ / len;
    motion_.moveTo(pos + step);
}

void NavMeshAgent::turn(float dt) {
    if (!updateRotation || dt <= 0) return;
    Vec3 flat(velocity_.x, 0, velocity_.z);
    if (glm::length(flat) < kTurnSpeed) return;
    float current = transform().eulerAngles().y;
    // Yaw is 0 along +z and 90 along +x. At 120 degrees per second, a frame of 0.02 s turns at
    // most 2.4 degrees.
    float target = std::atan2(flat.x, flat.z) * math::kRad2Deg;
    float maxTurn = angularSpeed * dt;
    float delta = std::clamp(math::deltaAngle(current, target), -maxTurn, maxTurn);
    if (delta != 0) transform().rotateWorld(Vec3(0, 1, 0), delta);
}

void NavMeshAgent::writePosition() {
    // Only on change: a still agent must not look moved to backends that watch versions.
    Vec3 p = motion_.position() + Vec3(0, baseOffset, 0);
    Vec3 d = p - written_;
    if (glm::dot(d, d) <= kWarpDistance2 && transform().position() == written_) return;
    transform().setPosition(p);
    // Read back instead of copied from p, so rounding inside the transform is not mistaken for a
    // warp.
    written_ = transform().position();
}

float NavMeshAgent::measureRemaining() {
    Vec3 corners[NavAgentMotion::kMaxCorners];
    int n = motion_.corners(corners, NavAgentMotion::kMaxCorners);
    Vec3 at = motion_.position();
    // Without corners the target is the agent's own place, which leaves steer() no direction to
    // go.
    steerTarget_ = n > 0 ? corners[0] : at;
    float total = 0;
    for (int i = 0; i < n; ++i) {
        // From (0,0,0) over corners (3,0,0) and (3,0,4) the total is 3 + 4 = 7. Corners beyond
        // kMaxCorners are not counted.
        total += glm::length(corners[i] - at);
        at = corners[i];
    }
    return total;
}

}  // namespace eng
