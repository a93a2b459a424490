/*
 * Replays the last recorded shot as a slow-motion ride behind a ghost arrow, using the player's
 * own camera. A three-star ending only sets a waiting flag; update() starts the ride once the
 * recorder has stopped or landingWait has run out. From then on update() moves the flight time and
 * the global time scale, and lateUpdate() places ghost and camera from the recorded pose at that
 * time. skip() ends a ride both on input and when the flight has run its course.
 */
#include "gameplay/ArrowCamera.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/CalculateScore.h"
#include "gameplay/HashID.h"
#include "gameplay/ShotRecorder.h"
#include "gameplay/WeaponManager.h"

#include <algorithm>

namespace fm {

namespace {
constexpr int kThreeStars = 3;

float eased(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void ArrowCamera::start() {
    session_ = world().findObjectOfType<ArcherLevelController>();
    if (ArcherLevelController* s = session_.get()) s->addObserver(this, "sessionFinished");
}

// The clock is global and outlives this component, so a ride cut off by leaving the scene hands it
// back here. The done callback is not run.
void ArrowCamera::onDestroy() {
    if (ArcherLevelController* s = session_.get()) s->removeObserver(this, "sessionFinished");
    if (playing_) restoreTimeScale();
}

void ArrowCamera::restoreTimeScale() {
    // A pause the same back key opened this frame keeps its stopped clock.
    if (eng::Time::timeScale() > 0) eng::Time::setTimeScale(1);
}

void ArrowCamera::UpdateFromChange(const std::optional<std::string>& arg) {
    if (arg != "sessionFinished" || playing_ || !threeStarEnding()) return;
    // Playing is left to update(), because the last arrow may still be in the air when the session
    // ends.
    waiting_ = true;
    waited_ = 0;
}

// Works the stars out from the session's own shots, targets and points. No session, or no
// CalculateScore beside it, means no ride; a missing weapon counts as 0 shots.
bool ArrowCamera::threeStarEnding() const {
    ArcherLevelController* s = session_.get();
    const CalculateScore* rule = s ? s->getComponent<CalculateScore>() : nullptr;
    if (!rule) return false;
    WeaponManager* weapon = s->currentWeapon();
    const int shots = weapon ? weapon->getWeaponShotCount() : 0;
    return rule->Calculate(shots, s->numberTargets(), s->GetPoints()) == kThreeStars;
}

bool ArrowCamera::play(std::function<void()> done) {
    // Cleared before the checks, so a refused ride is not tried again every frame. Fewer than two
    // recorded poses make no flight, and done_ is stored only after the last check has passed.
    waiting_ = false;
    if (playing_ || ShotRecorder::of(world()).lastShotSize() < 2) return false;
    takeCamera();
    if (!camera_) {
        eng::log::warn("{}: no player camera to follow the arrow with", name());
        return false;
    }
    done_ = std::move(done);
    playing_ = true;
    real_ = flight_ = afterEnd_ = 0;
    makeGhost();
    placeCamera();
    eng::log::info("{}: following the last shot ({:.2f} s of flight) from {:.2f} s", name(),
                   ShotRecorder::of(world()).lastShotDuration(), eng::Time::unscaledTime());
    return true;
}

// The flag drops first and the callback runs last, out of a local, with camera and clock already
// restored. It can therefore start another ride that stores its own callback.
void ArrowCamera::skip() {
    if (!playing_) return;
    playing_ = false;
    restoreTimeScale();
    giveCameraBack();
    if (eng::GameObject* g = ghost_.get()) world().destroy(*g);
    ghost_.reset();
    if (auto done = std::move(done_)) done();
}

bool ArrowCamera::skipAsked() const {
    const eng::Input* input = world().subsystem<eng::Input>();
    if (!input) return false;
    if (input->backDown()) return true;
    for (const eng::Pointer& p : input->pointers())
        if (p.pressedThisFrame) return true;
    return false;
}

void ArrowCamera::update() {
    if (waiting_) {
        // Counted in real time, so the time scale does not stretch the wait.
        waited_ += eng::Time::unscaledDeltaTime();
        if (!ShotRecorder::of(world()).recording() || waited_ >= landingWait) play();
        return;
    }
    if (!playing_) return;
    // The press that asked for a replay is not also the one that skips it.
    if (real_ > 0 && skipAsked()) {
        skip();
        return;
    }
    // A paused game holds the ride where it is, at the pause's time scale.
    if (eng::Time::timeScale() > 0) advance(eng::Time::unscaledDeltaTime(), eng::Time::deltaTime());
}

// The easing runs on real time, while the flight runs on game time, which the scale set here
// already slows. With slowScale 0.2 and easeSeconds 0.3 the scale is 1 - 0.8 * 0.5 = 0.6 after
// 0.15 s and 0.2 from 0.3 s on. The floor of 1e-3 avoids dividing by zero when easeSeconds is 0.
void ArrowCamera::advance(float realDt, float gameDt) {
    const ShotRecorder& recorder = ShotRecorder::of(world());
    real_ += realDt;
    flight_ = std::min(flight_ + gameDt, recorder.lastShotDuration());
    float scale = 1 + (slowScale - 1) * eased(real_ / std::max(easeSeconds, 1e-3f));
    if (flight_ >= recorder.lastShotDuration()) {
        afterEnd_ += realDt;
        scale = slowScale + (1 - slowScale) * eased(afterEnd_ / std::max(easeSeconds, 1e-3f));
        if (afterEnd_ >= easeSeconds) {
            skip();
            // skip() may have run a callback that set the clock or began a new ride, so the scale
            // computed above must not be written after it.
            return;
        }
    }
    eng::Time::setTimeScale(scale);
}

void ArrowCamera::lateUpdate() {
    if (playing_) placeCamera();
}

void ArrowCamera::placeCamera() {
    const ShotRecorder::Pose pose = ShotRecorder::of(world()).lastShotAt(flight_);
    shown_ = pose.position;
    if (eng::GameObject* g = ghost_.get()) {
        g->transform().setPosition(pose.position);
        g->transform().setRotation(pose.rotation);
    }
    eng::Transform* camera = camera_.get();
    if (!camera) return;
    // The offset goes back along the flight but up along the world: an arrow flying level at 2 m
    // has the camera 1.4 m behind it at 2.3 m. A missing ghost does not stop the camera.
    const eng::Vec3 forward = pose.rotation * eng::math::forward();
    camera->setPosition(pose.position - forward * behind + eng::math::up() * above);
    camera->setRotation(eng::math::lookRotation(forward));
}

void ArrowCamera::takeCamera() {
    // Emptied first, so play() can tell from it that no rig was found. The pose is saved relative
    // to the parent, which keeps it valid if the rig moves during the ride.
    camera_.reset();
    if (eng::Transform* rig = HashID::instance(world()).cameraNotVR.get())
        camera_.reset(rig->find("Camera") ? rig->find("Camera") : rig);
    if (eng::Transform* camera = camera_.get()) {
        savedPosition_ = camera->localPosition();
        savedRotation_ = camera->localRotation();
    }
}

void ArrowCamera::giveCameraBack() {
    if (eng::Transform* camera = camera_.get()) {
        camera->setLocalPosition(savedPosition_);
        camera->setLocalRotation(savedRotation_);
    }
    camera_.reset();
}

// Without a template the ride goes on with the camera alone.
void ArrowCamera::makeGhost() {
    eng::GameObject* proto = ghost.get();
    if (!proto) return;
    const ShotRecorder::Pose pose = ShotRecorder::of(world()).lastShotAt(0);
    eng::GameObject& g = world().instantiate(*proto, pose.position, pose.rotation);
    // Only its look is wanted: nothing of it may touch the level or count as a shot.
    g.setTag("Untagged");
    // Shot() was not called on this copy, so its recording id is 0 and removing the manager leaves
    // the recorder untouched.
    if (auto* manager = g.getComponent<ArrowManager>()) {
        manager->setEnabled(false);
        world().destroy(*manager);
    }
    for (eng::Collider* c : g.getComponentsInChildren<eng::Collider>()) {
        c->setEnabled(false);
        world().destroy(*c);
    }
    // ArrowManager::awake() switches an arrow's trail off, so the ghost's is switched on here.
    if (auto* trail = g.getComponent<eng::TrailRenderer>()) {
        trail->setEnabled(true);
        trail->clear();
    }
    ghost_.reset(&g);
}

void ArrowCamera::describe(eng::TypeInfo<ArrowCamera>& t) {
    t.field("ghost", &ArrowCamera::ghost)
        .field("behind", &ArrowCamera::behind)
        .field("above", &ArrowCamera::above)
        .field("slowScale", &ArrowCamera::slowScale)
        .field("easeSeconds", &ArrowCamera::easeSeconds)
        .field("landingWait", &ArrowCamera::landingWait)
        .method("ReplayLastShot", &ArrowCamera::ReplayLastShot)
        .method("Skip", &ArrowCamera::skip);
}

}  // namespace fm
