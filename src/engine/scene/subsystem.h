// Subsystem: a backend the frame loop calls at fixed points (input, physics, animation, render).
#pragma once

namespace eng {

class Scene;

/// Each hook runs at the point of the frame its comment names; all default to nothing.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Phase 2: read devices, deliver pointer and drag events.
    virtual void pollInput() {}
    /// Phase 3, inside each fixed step after fixedUpdate: advance the simulation by dt.
    virtual void fixedStep(float dt) { (void)dt; }
    /// Phase 3, after every subsystem's fixedStep: deliver contact callbacks.
    virtual void afterFixedStep() {}
    /// Phase 6: move agents, advance animation and write poses (scaled delta).
    virtual void animate(float dt) { (void)dt; }
    /// Phase 8: draw and present.
    virtual void render() {}
    /// Phase 9, after removals: drop what referred to freed objects.
    virtual void endFrame() {}
    /// A scene is about to be unloaded (its objects still exist).
    virtual void sceneUnloading(Scene&) {}
};

}  // namespace eng
