#include "gameplay/AutoplayBot.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/BotTarget.h"
#include "gameplay/BowManager.h"
#include "gameplay/HashID.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShotButtonController.h"
#include "gameplay/SimpleTarget.h"
#include "gameplay/Wind.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fm {

namespace {
using State = WeaponManager::WeaponStatesList;
constexpr float kGravity = 9.81f;  // the physics settings' gravity
constexpr float kReleaseError = 0.35f;
constexpr int kSteadyFramesToRelease = 3;
constexpr float kSteerGain = 3;
// How far (metres) a lead may lie past the ground a target was seen on: within a target's
// radius, so a still target or a slow walker is shot at once.
constexpr float kSeenSlack = 0.25f;
// Seconds on one target after which a shot no longer waits for it to come round (it may never
// turn): longer than the slowest to-and-fro of the levels' tracks.
constexpr float kPatience = 10;
// m/s between the last step's speed and the followed one above which a target is taken to be
// turning or setting off: no shot until its speed has settled.
constexpr float kSettledSpeed = 0.05f;

float headingOf(eng::Vec3 d) {
    return std::atan2(d.x, d.z) * eng::math::kRad2Deg;
}
float elevationOf(eng::Vec3 d) {
    return std::asin(std::clamp(d.y / std::max(glm::length(d), 1e-6f), -1.0f, 1.0f)) *
           eng::math::kRad2Deg;
}
}  // namespace

float AutoplayBot::launchElevation(eng::Vec3 from, eng::Vec3 to, float v, float g) {
    eng::Vec3 d = to - from;
    float x = std::sqrt(d.x * d.x + d.z * d.z);
    float y = d.y;
    float disc = v * v * v * v - g * (g * x * x + 2 * y * v * v);
    if (x < 1e-4f || disc < 0) return 45;
    return std::atan((v * v - std::sqrt(disc)) / (g * x)) * eng::math::kRad2Deg;
}

eng::Vec3 AutoplayBot::windDrift(const Wind& wind, eng::Vec3 shot, float mass, float flight) {
    if (!wind.blows()) return eng::Vec3(0);
    // The wind's part across the shot on the ground plane; the part along it pushes nothing.
    eng::Vec3 along{shot.x, 0, shot.z};
    const float length = glm::length(along);
    if (length < 1e-4f) return eng::Vec3(0);
    along /= length;
    const eng::Vec3 w = wind.velocityAt(eng::Time::time());
    const eng::Vec3 across = w - glm::dot(w, along) * along;
    const float cross = glm::length(across);
    if (cross < 1e-6f) return eng::Vec3(0);
    return across / cross * Wind::predictedDrift(wind.dragCoefficient(), mass, cross, flight);
}

bool AutoplayBot::findControls(Controls& c) {
    // The session of the last level went with its scene: whatever scene the run arrives in
    // next (a replay, the next level, one reached through the menus) is looked at afresh.
    if (!session_) {
        ArcherLevelController* session = world_.findObjectOfType<ArcherLevelController>();
        if (!session) return false;
        startLevel(*session);
    }
    ArcherLevelController* session = session_.get();
    if (!session || !session->sessionRunning) return false;
    c.bow = dynamic_cast<BowManager*>(session->currentWeapon());
    c.aim = aim_.get();
    c.shot = shot_.get();
    return c.bow && c.aim && c.shot;
}

void AutoplayBot::startLevel(ArcherLevelController& session) {
    session_ = &session;
    aim_ = world_.findObjectOfType<ArcherAimingController>();
    shot_ = world_.findObjectOfType<ShotButtonController>();
    wind_ = Wind::of(world_);
    targets_.clear();
    for (SimpleTarget* t : world_.findObjectsOfType<SimpleTarget>())
        targets_.emplace_back(t);
    // Nothing of the last level's shot carries over: its controls and targets are gone.
    phase_ = Phase::Aiming;
    phaseTime_ = waitingTime_ = 0;
    steadyFrames_ = 0;
    dragging_ = false;
    tracked_.reset();
    velocity_ = {0, 0, 0};
    trackedTime_ = 0;
    settled_ = false;
}

void AutoplayBot::addMark(BotTarget& mark) {
    for (const eng::Ref<BotTarget>& m : marks_)
        if (m.get() == &mark) return;
    marks_.emplace_back(&mark);
}

void AutoplayBot::removeMark(BotTarget& mark) {
    for (size_t i = 0; i < marks_.size(); ++i) {
        if (marks_[i].get() != &mark) continue;
        marks_[i] = marks_.back();
        marks_.pop_back();
        return;
    }
}

BotTarget* AutoplayBot::bestMark(eng::Vec3 from) const {
    BotTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const eng::Ref<BotTarget>& ref : marks_) {
        BotTarget* m = ref.get();
        if (!m || !m->counts(from)) continue;
        eng::Vec3 d = m->aimPoint() - from;
        float distance = glm::dot(d, d);
        if (!best || m->priority > best->priority ||
            (m->priority == best->priority && distance < bestDistance)) {
            best = m;
            bestDistance = distance;
        }
    }
    return best;
}

AutoplayBot::Aim AutoplayBot::chooseAim(eng::Vec3 from) const {
    if (BotTarget* mark = bestMark(from)) return {&mark->gameObject(), mark->aimPoint()};
    if (SimpleTarget* t = nearestTarget(from)) return {&t->gameObject(), t->transform().position()};
    return {};
}

SimpleTarget* AutoplayBot::nearestTarget(eng::Vec3 from) const {
    SimpleTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const eng::Ref<SimpleTarget>& ref : targets_) {
        SimpleTarget* t = ref.get();
        if (!t || t->_hasBeenHit || t->gameObject().isMarkedForDestroy()) continue;
        eng::Vec3 d = t->transform().position() - from;
        float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = t;
        }
    }
    return best;
}

bool AutoplayBot::solve(const Controls& c, eng::Vec3 point, Solution& s) const {
    eng::GameObject* arrow = c.bow->getArrow();
    if (!arrow) return false;
    eng::Vec3 from = arrow->transform().position();
    eng::Vec3 forward = arrow->transform().forward();
    auto* manager = arrow->getComponent<ArrowManager>();
    float mass = manager && manager->mass > 0 ? manager->mass : 0.05f;
    // A full draw: the force of maxStrength over one physics step.
    float speed = c.bow->maxStrength * eng::Time::fixedDeltaTime() / mass;
    eng::Vec3 to = point;
    float wantedElevation = launchElevation(from, to, speed, kGravity);
    const Wind* wind = wind_.get();
    for (int i = 0; i < 3; ++i) {
        eng::Vec3 d = to - from;
        float flight = std::sqrt(d.x * d.x + d.z * d.z) /
                       std::max(speed * std::cos(wantedElevation * eng::math::kDeg2Rad), 1.0f);
        s.lead = point + velocity_ * flight;
        to = s.lead;
        if (wind) to -= windDrift(*wind, to - from, mass, flight);
        wantedElevation = launchElevation(from, to, speed, kGravity);
    }
    float wantedHeading = headingOf(to - from);
    s.errors = {eng::math::deltaAngle(headingOf(forward), wantedHeading),
                wantedElevation - elevationOf(forward)};
    return true;
}

void AutoplayBot::track(const Aim& aim, float dt) {
    eng::Vec3 now = aim.point;
    if (tracked_.get() != aim.object) {
        tracked_.reset(aim.object);
        velocity_ = {0, 0, 0};
        seenLow_ = seenHigh_ = now;
        trackedTime_ = 0;
        settled_ = false;
    } else {
        const eng::Vec3 measured = (now - lastPosition_) / dt;
        velocity_ = eng::math::lerp(velocity_, measured, 0.3f);
        settled_ = glm::length(measured - velocity_) < kSettledSpeed;
        seenLow_ = glm::min(seenLow_, now);
        seenHigh_ = glm::max(seenHigh_, now);
        trackedTime_ += dt;
    }
    lastPosition_ = now;
}

bool AutoplayBot::mayShootAt(eng::Vec3 lead) const {
    if (trackedTime_ > kPatience) return true;
    if (!settled_) return false;
    const eng::Vec3 slack(kSeenSlack);
    return glm::all(glm::greaterThanEqual(lead, seenLow_ - slack)) &&
           glm::all(glm::lessThanEqual(lead, seenHigh_ + slack));
}

void AutoplayBot::steer(ArcherAimingController& aim, eng::Vec2 errors, float dt) {
    if (!aim.isControlling()) aim.beginDrag();
    dragging_ = true;
    // The turn follows the drag's value by a tenth per step: asking for three times the error
    // closes nearly a third of it each step, well short of overshooting.
    eng::Vec2 wanted{std::clamp(kSteerGain * errors.x, -aim.maxXDelta, aim.maxXDelta),
                     std::clamp(kSteerGain * errors.y, -aim.maxYDelta, aim.maxYDelta)};
    eng::Vec2 pixels{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float lo = 0, hi = axis == 0 ? aim.screenSize().x : aim.screenSize().y;
        float goal = std::abs(wanted[axis]);
        for (int i = 0; i < 24; ++i) {
            float mid = (lo + hi) / 2;
            eng::Vec2 probe{0, 0};
            probe[axis] = mid;
            (aim.responseTo(probe, dt)[axis] < goal ? lo : hi) = mid;
        }
        pixels[axis] = wanted[axis] < 0 ? -lo : lo;
    }
    aim.dragBy(pixels, dt);
}

void AutoplayBot::stopSteering(ArcherAimingController* aim) {
    if (dragging_ && aim) aim->endDrag();
    dragging_ = false;
}

void AutoplayBot::act(const Controls& c, const Solution& s, float dt) {
    State state = c.bow->weaponState;
    const eng::Vec2 errors = s.errors;
    // A drawn bow is held while the target turns or heads for ground not yet seen (it may
    // turn there).
    const bool mayGo = mayShootAt(s.lead);
    bool onTarget =
        mayGo && std::abs(errors.x) < kReleaseError && std::abs(errors.y) < kReleaseError;
    switch (phase_) {
        case Phase::Aiming:
            if (state == State::Raised && std::abs(errors.x) < 3 && std::abs(errors.y) < 3) {
                c.shot->press();
                phase_ = Phase::Drawing;
                phaseTime_ = steadyFrames_ = 0;
            }
            break;
        case Phase::Drawing:
            // Only time with a shot it may take counts towards shooting unsettled.
            if (mayGo) phaseTime_ += dt;
            steadyFrames_ = state == State::Prepared && onTarget ? steadyFrames_ + 1 : 0;
            // A drawn bow that cannot settle within 4 s shoots anyway, close enough.
            if (steadyFrames_ >= kSteadyFramesToRelease ||
                (phaseTime_ > 4 && std::abs(errors.x) < 1 && std::abs(errors.y) < 1)) {
                c.shot->release();
                phase_ = Phase::Released;
                phaseTime_ = 0;
            }
            break;
        case Phase::Released:
            if (state == State::Raised) phase_ = Phase::Aiming;
            break;
    }
}

void AutoplayBot::pollInput() {
    Controls c;
    if (!findControls(c)) {
        stopSteering(aim_.get());
        return;
    }
    float dt = eng::Time::deltaTime();
    if (dt <= 0) return;
    // A lowered bow is raised again with the on-screen control after a second.
    waitingTime_ = c.bow->weaponState == State::Waiting ? waitingTime_ + dt : 0;
    if (waitingTime_ > 1) {
        if (PlayerController* pc = HashID::instance(world_).playerController.get()) pc->RaiseBow();
        waitingTime_ = 0;
    }
    eng::GameObject* player = HashID::instance(world_).player.get();
    Aim aim = chooseAim(player ? player->transform().position() : eng::Vec3(0));
    if (aim.object) track(aim, dt);
    Solution shot;
    if (!aim.object || !solve(c, aim.point, shot)) {
        stopSteering(c.aim);
        return;
    }
    steer(*c.aim, shot.errors, dt);
    act(c, shot, dt);
}

void addAutoplayBot(eng::World& world) {
    if (!world.subsystem<AutoplayBot>()) world.addSubsystem(std::make_unique<AutoplayBot>(world));
}

}  // namespace fm
