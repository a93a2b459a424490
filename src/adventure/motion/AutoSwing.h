// AutoSwing: a pendulum that swings back and forth about its own X axis for as long as it lives.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Each swing covers `angularRange` degrees with the levers' ease, at `speed` times the
/// level's time scale per second of physics time (2 seconds a swing with the defaults).
class AutoSwing : public eng::Component {
public:
    int angularRange = 160;
    float speed = 0.5f;
    eng::Quat fromRotation{1, 0, 0, 0};
    eng::Quat toRotation{1, 0, 0, 0};

    /// Takes the rest rotation as one extreme and starts swinging toward the other.
    void start() override;

    static void describe(eng::TypeInfo<AutoSwing>& t);

private:
    eng::Sequence Swing();
};

}  // namespace fm
