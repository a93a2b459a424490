// The game clock: scaled and unscaled frame delta, fixed step, time scale, frame count.
#pragma once

#include <cstdint>

namespace eng {

class World;

/// Read by components anywhere; written only by the frame loop of the running World.
class Time {
public:
    /// Scaled frame delta; the fixed step while fixed steps run; 0 while the time scale is 0.
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    /// 0 pauses fixed steps, timed calls and sequences; negative values read as 0.
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    /// Scaled seconds since the run began.
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static std::int64_t frameCount() { return s_.frameCount; }
    static bool inFixedStep() { return s_.inFixedStep; }

private:
    friend class World;
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        double time = 0;
        double unscaledTime = 0;
        std::int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    // The engine's one clock: components read it as Unity-style statics do.
    static State s_;
};

}  // namespace eng
