// BackToInitPos: when started, glides its object back to where it was when its scene started.
#pragma once

#include "adventure/motion/AnimController.h"
#include "base/maths.h"

namespace fm {

/// A new start cancels a return under way and begins again from wherever the object is.
class BackToInitPos : public AnimController {
public:
    float speed = 1;
    eng::Vec3 initPos{0, 0, 0};
    eng::Quat initRot{1, 0, 0, 0};

    /// Remembers the world position and rotation to return to.
    void start() override;
    /// Returns in 1 ÷ `speed` seconds of physics time, linearly.
    void StartAnimation() override;

    static void describe(eng::TypeInfo<BackToInitPos>& t);

private:
    eng::Sequence Return();
    eng::SequenceHandle running_;
};

}  // namespace fm
