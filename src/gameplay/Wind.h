// Wind: a level's wind (a heading, a strength and a mode) and the cross drag it puts on arrows.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace eng {
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// An arrow feels F = k * (w - v)⊥, the part of the air's speed relative to the arrow that lies
/// across the arrow's path (the part along it is the arrow's own drag, left out). With the arrow
/// flying along its velocity that is the wind's own cross part, so a crosswind w pushes the
/// arrow sideways at about k*w/m and the drift after a flight of t seconds is k*w*t^2/(2m).
class Wind : public eng::Component {
public:
    enum class Mode { None = 0, Constant = 1, Gusting = 2 };

    Mode mode = Mode::None;
    /// Heading the wind blows toward, in degrees clockwise from the world's +z seen from above.
    float direction = 90;
    /// Metres per second; gusting varies around it.
    float strength = 0;
    /// Gusting: the swing around `strength` as a fraction of it (0.5 blows 0.5 to 1.5 times).
    float gustSwing = 0.5f;
    /// Gusting: the mean period of the swing, in seconds.
    float gustPeriod = 4;
    /// Gusting: the same seed gives the same gusts.
    int seed = 1;

    /// Reads k from the settings (see WindSettings).
    void awake() override;

    bool blows() const { return mode != Mode::None && strength > 0; }
    /// The air's velocity (m/s) at game time `time`: zero when the wind is off.
    eng::Vec3 velocityAt(double time) const;
    /// The strength at `time`: `strength` when constant, the seeded swing when gusting.
    float strengthAt(double time) const;
    /// The force on an arrow moving at `arrowVelocity` at game time `time`.
    eng::Vec3 forceOn(eng::Vec3 arrowVelocity, double time) const;
    /// The drag coefficient k in use (kg/s).
    float dragCoefficient() const { return k_; }
    void setDragCoefficient(float k) { k_ = k; }

    /// k * (wind - arrow)⊥ across the arrow's velocity; k * wind when the arrow is at rest.
    static eng::Vec3 crossDrag(float k, eng::Vec3 wind, eng::Vec3 arrowVelocity);
    /// Sideways drift (m) of an arrow of `mass` after `flightTime` s in a crosswind `crossWind`.
    static float predictedDrift(float k, float mass, float crossWind, float flightTime);
    /// The unit heading of `degrees` on the ground plane.
    static eng::Vec3 headingVector(float degrees);

    /// The level's wind, or nullptr.
    static Wind* of(eng::World& world);

    static void describe(eng::TypeInfo<Wind>& t);

private:
    float k_ = 0.01f;
};

}  // namespace fm
