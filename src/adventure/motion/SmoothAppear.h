// SmoothAppear: when started, rises out of its place quickly at first, then ever slower.
#pragma once

#include "adventure/motion/AnimController.h"
#include "base/maths.h"

namespace fm {

/// Rises by `amplitude` × atan(t × `speed` ÷ `duration`) over `duration` seconds of physics
/// time (π/4 units with the defaults), with its body's gravity switched off. A second start
/// runs a second rise beside the first.
class SmoothAppear : public AnimController {
public:
    float speed = 1;
    float duration = 1;
    float amplitude = 1;
    eng::Vec3 initPos{0, 0, 0};

    void StartAnimation() override;

    static void describe(eng::TypeInfo<SmoothAppear>& t);

private:
    eng::Sequence Rise();
};

}  // namespace fm
