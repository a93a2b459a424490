// WindStreamer: a flag or streamer on a pole that turns to stream downwind, leans out more as
// the wind strengthens and flutters; it hangs down the pole in still air.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class Wind;

class WindStreamer : public eng::Component {
public:
    /// The cloth, pivoting at the pole's top about its own x (0 streams straight out).
    eng::Ref<eng::GameObject> cloth;
    /// The wind (m/s) that lifts the cloth straight out.
    float fullLift = 10;
    /// Flutter swing in degrees at full lift.
    float flutter = 8;

    void start() override;
    void update() override;

    /// Degrees the cloth hangs below the horizontal in a wind of `strength` m/s: 90 in still
    /// air, 0 from `fullLift` on.
    static float droop(float strength, float fullLift);

    static void describe(eng::TypeInfo<WindStreamer>& t);

private:
    eng::Ref<Wind> wind_;
};

}  // namespace fm
