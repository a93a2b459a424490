/*
 * Turns a part of the object about its X axis and fires a scene event on a timer of its own.
 * _activated is the state the two public methods share: a pull needs it false, a reset needs it
 * true, and each flips it. Both directions run through swing with opposite angles.
 */
#include "adventure/mechanisms/LeverController.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "gameplay/BotTarget.h"
#include "world/SoundManager.h"

#include <algorithm>

namespace fm {

namespace {
constexpr float kSwingRadians = 1.0471976f;  // 60 degrees
}

void LeverController::start() {
    _audioSource.reset(getComponent<eng::AudioSource>());
}

void LeverController::ActivateLever() {
    if (_activated) return;
    startSequence(LeverActionAnimation());
    SoundManager* sound = SoundManager::of(world());
    // A missing SoundManager counts as not muted.
    if (eng::AudioSource* source = _audioSource.get(); source && !(sound && sound->mute))
        source->play();
    // The delay runs from the pull, not from the end of the swing: with _speed 1 and _delay 0 the
    // event does not wait for the one-second turn.
    invoke("ExecuteEvent", _delay, [this] { ExecuteEvent(); });
    _activated = true;
    enableBotMarks(false);
}

void LeverController::ResetLever() {
    if (!_activated) return;
    startSequence(LeverResetAnimation());
    _activated = false;
    enableBotMarks(true);
}

eng::Sequence LeverController::LeverActionAnimation() {
    return swing(-kSwingRadians);
}

eng::Sequence LeverController::LeverResetAnimation() {
    return swing(kSwingRadians);
}

eng::Sequence LeverController::swing(float radians) {
    eng::Transform* part = _actionnerParent.get();
    if (!part) co_return;
    const eng::Quat from = part->localRotation();
    // Multiplying on the right turns about the part's own X axis, starting from its present
    // rotation.
    const eng::Quat to = from * glm::angleAxis(radians, eng::Vec3(1, 0, 0));
    for (float t = 0; t < 1;) {
        // Smoothstep, slow at both ends: t 0.25 gives 0.0625 * 2.5 = 0.156, and t 0.5 gives 0.5.
        const float h = std::clamp(t * t * (3 - 2 * t), 0.0f, 1.0f);
        // Looked up again on each step, since the part may go away during a wait.
        if ((part = _actionnerParent.get())) part->setLocalRotation(eng::math::lerp(from, to, h));
        t += eng::Time::deltaTime() * _speed;
        co_await eng::Wait::fixedStep();
    }
    co_await eng::Wait::frame();
}

void LeverController::enableBotMarks(bool enabled) {
    for (BotTarget* mark : getComponentsInChildren<BotTarget>(true))
        mark->setEnabled(enabled);
}

void LeverController::describe(eng::TypeInfo<LeverController>& t) {
    t.field("_actionnerParent", &LeverController::_actionnerParent)
        .field("_speed", &LeverController::_speed)
        .field("_event", &LeverController::_event)
        .field("_delay", &LeverController::_delay)
        .field("_audioSource", &LeverController::_audioSource)
        .field("_activated", &LeverController::_activated)
        .method("ActivateLever", &LeverController::ActivateLever)
        .method("ResetLever", &LeverController::ResetLever);
}

}  // namespace fm
