/*
 * Advances one World's clock: beginFrame banks the scaled delta, and each beginFixedStep that
 * returns true needs a matching endFixedStep to spend one step of it.
 */
#include "engine/scene/time.h"

namespace eng {

FrameClock Time::idle_;
FrameClock* Time::current_ = &Time::idle_;

void FrameClock::beginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    frameDelta_ = unscaledDelta * timeScale_;
    readDelta_ = frameDelta_;
    unscaledTime_ += unscaledDelta;
    time_ += frameDelta_;
    ++frameCount_;
    fixedAccumulator_ += frameDelta_;
    fixedStepsThisFrame_ = 0;
}

bool FrameClock::beginFixedStep() {
    const double step = fixedDeltaTime_;
    // A 0.05 s frame at the 0.02 s step runs two steps and carries 0.01 s into the next frame.
    if (fixedStepsThisFrame_ < kMaxFixedStepsPerFrame && fixedAccumulator_ >= step - kTimeSlack) {
        ++fixedStepCount_;
        ++fixedStepsThisFrame_;
        inFixedStep_ = true;
        readDelta_ = fixedDeltaTime_;
        return true;
    }
    // Far behind (a long hitch): drop the backlog.
    if (fixedAccumulator_ > step) fixedAccumulator_ = 0;
    return false;
}

void FrameClock::endFixedStep() {
    inFixedStep_ = false;
    readDelta_ = frameDelta_;
    fixedAccumulator_ -= fixedDeltaTime_;
}

}  // namespace eng
