// Spin: turns its object at a steady rate; for turntable previews and demo scenes.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

namespace eng {

/// Rotates by `degreesPerSecond` (Euler, about the object's own axes) each frame, scaled time.
class Spin : public Component {
public:
    static void describe(TypeInfo<Spin>& t) {
        t.field("degreesPerSecond", &Spin::degreesPerSecond);
    }

    Vec3 degreesPerSecond{0, 90, 0};

    void update() override;
};

}  // namespace eng
