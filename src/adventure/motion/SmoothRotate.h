// SmoothRotate: when started, turns a parent object from this object's orientation to a set one.
#pragma once

#include "adventure/motion/AnimController.h"
#include "base/maths.h"
#include "engine/scene/ref.h"

namespace fm {

/// The turn takes `duration` seconds of physics time; a new start cancels a turn under way.
/// `parent` left unset means the object's own parent.
class SmoothRotate : public AnimController {
public:
    float speed = 1;
    float duration = 1;
    eng::Vec3 finalOrientation{0, 0, 0};
    eng::Ref<eng::Transform> parent;
    eng::Quat initRotation{1, 0, 0, 0};
    eng::Quat finalRotation{1, 0, 0, 0};

    /// Falls back to the object's own parent, saying so, when `parent` is unset.
    void start() override;
    void StartAnimation() override;

    static void describe(eng::TypeInfo<SmoothRotate>& t);

private:
    eng::Sequence Turn();
    eng::SequenceHandle running_;
};

}  // namespace fm
