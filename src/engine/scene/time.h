// The game clock: each World's FrameClock, and the static Time façade components read.
#pragma once

#include <cstdint>

namespace eng {

class World;

/// Frame deltas are floats summed into a double clock: a wait of 0.1 s must end on the fifth
/// 0.02 s frame, not the sixth, and a 0.02 s frame must make exactly one fixed step. So due
/// times and the fixed-step accumulator are compared with this slack.
constexpr double kTimeSlack = 1e-5;

/// One World's clock: scaled and unscaled frame delta, fixed step, time scale, frame count.
/// Only the World that owns it advances it.
class FrameClock {
public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    /// Scaled frame delta; the fixed step while fixed steps run; 0 while the time scale is 0.
    float deltaTime() const { return readDelta_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    /// 0 pauses fixed steps, timed calls and sequences; negative values read as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Scaled seconds since the World began.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    /// Fixed steps run since the World began.
    std::uint64_t fixedStepCount() const { return fixedStepCount_; }
    /// Scaled time has reached `due` (within kTimeSlack).
    bool reached(double due) const { return time_ + kTimeSlack >= due; }

private:
    friend class World;
    void beginFrame(float unscaledDelta);
    /// Enters the next fixed step when a whole one has gathered; false when the frame has none
    /// left (a backlog beyond the cap is dropped instead of spiralling).
    bool beginFixedStep();
    void endFixedStep();

    float readDelta_ = 0;  // what deltaTime() gives: the frame's or, in a fixed step, the step's
    float frameDelta_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    std::uint64_t fixedStepCount_ = 0;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
};

/// The clock of the current World, for components anywhere. The current World is the one
/// inside World::step; outside a step it is the World stepped last or, before any step, the
/// World constructed while none was current. It is cleared when that World is destroyed; with
/// no current World the reads give a fresh clock's values and setTimeScale does nothing.
class Time {
public:
    static float deltaTime() { return clock().deltaTime(); }
    static float unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return clock().fixedDeltaTime(); }
    static float timeScale() { return clock().timeScale(); }
    static void setTimeScale(float scale) {
        if (current_ != &idle_) current_->setTimeScale(scale);
    }
    static double time() { return clock().time(); }
    static double unscaledTime() { return clock().unscaledTime(); }
    static std::int64_t frameCount() { return clock().frameCount(); }
    static bool inFixedStep() { return clock().inFixedStep(); }

private:
    friend class World;
    static const FrameClock& clock() { return *current_; }
    // Read while no World is current; never written (setTimeScale skips it).
    static FrameClock idle_;
    // Which World's clock the statics read (see above), never null; set only by World.
    static FrameClock* current_;
};

}  // namespace eng
