#include "gameplay/CameraRecoil.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace fm {

namespace {
/// 0 to 1 over the first sixth of the kick, then an eased fall back to 0.
float envelope(float t) {
    constexpr float kRise = 1.0f / 6;
    if (t <= 0 || t >= 1) return 0;
    if (t < kRise) return t / kRise;
    const float fall = 1 - (t - kRise) / (1 - kRise);
    return fall * fall;
}

/// Negative X turns the forward axis up.
eng::Quat kick(float degrees) {
    return eng::math::euler(-degrees, 0, 0);
}
}  // namespace

void CameraRecoil::Kick() {
    eng::Camera* camera = eng::Camera::main(world());
    if (!camera || pitch == 0 || !(duration > 0)) return;
    eng::GameObject& holder = camera->gameObject();
    auto* recoil = holder.getComponent<CameraRecoil>();
    if (!recoil) recoil = &holder.addComponent<CameraRecoil>();
    recoil->start(pitch, duration);
}

void CameraRecoil::start(float pitchDegrees, float seconds) {
    if (!kicking_) written_ = transform().localRotation();
    kicking_ = true;
    kickPitch_ = pitchDegrees;
    kickDuration_ = seconds;
    elapsed_ = 0;
}

eng::Quat CameraRecoil::baseRotation() const {
    const eng::Quat now = transform().localRotation();
    // Another component posed the camera this frame: its pose is the base.
    if (now != written_) return now;
    return now * glm::inverse(kick(applied_));
}

void CameraRecoil::lateUpdate() {
    if (!kicking_) return;
    const eng::Quat base = baseRotation();
    elapsed_ += eng::Time::deltaTime();
    const float t = elapsed_ / kickDuration_;
    applied_ = t >= 1 ? 0 : kickPitch_ * envelope(t);
    kicking_ = t < 1;
    transform().setLocalRotation(base * kick(applied_));
    // Read back: the transform keeps its rotation normalised, not bit for bit as given.
    written_ = transform().localRotation();
}

void CameraRecoil::onDisable() {
    if (!kicking_) return;
    transform().setLocalRotation(baseRotation());
    kicking_ = false;
    applied_ = 0;
}

void CameraRecoil::describe(eng::TypeInfo<CameraRecoil>& t) {
    t.field("pitch", &CameraRecoil::pitch)
        .field("duration", &CameraRecoil::duration)
        .method("Kick", &CameraRecoil::Kick);
}

}  // namespace fm
