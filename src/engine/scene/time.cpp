#include "engine/scene/time.h"

namespace eng {

const FrameClock Time::kIdle;
FrameClock* Time::current_ = nullptr;

void FrameClock::beginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    ++frameCount_;
    fixedAccumulator_ += deltaTime_;
    fixedStepsThisFrame_ = 0;
}

bool FrameClock::beginFixedStep() {
    const double step = fixedDeltaTime_;
    if (fixedStepsThisFrame_ < kMaxFixedStepsPerFrame && fixedAccumulator_ >= step - kTimeSlack) {
        ++fixedStepCount_;
        ++fixedStepsThisFrame_;
        inFixedStep_ = true;
        return true;
    }
    // Far behind (a long hitch): drop the backlog.
    if (fixedAccumulator_ > step) fixedAccumulator_ = 0;
    return false;
}

void FrameClock::endFixedStep() {
    inFixedStep_ = false;
    fixedAccumulator_ -= fixedDeltaTime_;
}

}  // namespace eng
