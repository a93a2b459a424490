/*
 * Moves spikes between two local positions with one sequence for the rise and another for the
 * descent. ActivateTrap starts the rise, which either ends with the spikes up or waits and calls
 * ResetTrap to start the descent. Both entry points do nothing while _isAnimating is set.
 */
#include "adventure/mechanisms/TrapController.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "world/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

void TrapController::start() {
    _audioSource.reset(getComponent<eng::AudioSource>());
}

void TrapController::ActivateTrap() {
    if (!_isAnimating) startSequence(SpikesAnimation());
}

void TrapController::ResetTrap() {
    if (!_isAnimating) startSequence(ResetSpikesAnimation());
}

// The reference is checked on each step, so spikes that are missing or removed midway leave the
// timing unchanged.
void TrapController::place(eng::Vec3 localPosition) {
    if (eng::Transform* spikes = _spikes.get()) spikes->setLocalPosition(localPosition);
}

eng::Sequence TrapController::SpikesAnimation() {
    float t = 0;
    _isAnimating = true;
    SoundManager* sound = SoundManager::of(world());
    if (eng::AudioSource* source = _audioSource.get(); source && !(sound && sound->mute))
        source->play();
    // t grows before the spikes are placed, so the last pass has t above 1 and the clamp lands
    // them on _upPosition itself.
    while (t <= 1) {
        t += eng::Time::deltaTime() * _speed;
        // An exponential ease-in: the spikes hardly move at first, then strike.
        const float e = std::clamp(std::exp2(10 * (t - 1)), 0.0f, 1.0f);
        // The ease gives 0.03 of the way at t 0.5, half at t 0.9 and all of it at t 1.
        place(_resetPosition + (_upPosition - _resetPosition) * e);
        co_await eng::Wait::fixedStep();
    }
    if (!_autoReset) {
        _isAnimating = false;
        co_return;
    }
    co_await eng::Wait::seconds(_pauseTime);
    // Must be cleared before ResetTrap, which would otherwise return at once and leave the spikes
    // up.
    _isAnimating = false;
    ResetTrap();
}

eng::Sequence TrapController::ResetSpikesAnimation() {
    float t = 0;
    while (t <= 1) {
        // A third of the rise's rate: at _speed 1 a 0.02 second step adds 0.0067 instead of 0.02.
        t += eng::Time::deltaTime() * _speed / 3;
        place(eng::math::lerp(_upPosition, _resetPosition, std::clamp(t, 0.0f, 1.0f)));
        co_await eng::Wait::fixedStep();
    }
    _isAnimating = false;
}

void TrapController::describe(eng::TypeInfo<TrapController>& t) {
    t.field("_spikes", &TrapController::_spikes)
        .field("_speed", &TrapController::_speed)
        .field("_autoReset", &TrapController::_autoReset)
        .field("_pauseTime", &TrapController::_pauseTime)
        .field("_audioSource", &TrapController::_audioSource)
        .field("_resetPosition", &TrapController::_resetPosition)
        .field("_upPosition", &TrapController::_upPosition)
        .field("_isAnimating", &TrapController::_isAnimating)
        .method("ActivateTrap", &TrapController::ActivateTrap)
        .method("ResetTrap", &TrapController::ResetTrap);
}

}  // namespace fm
