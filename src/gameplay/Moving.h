// Moving: turns the character left and right from the aiming drag.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ArcherAimingController;

/// While dragged, the target heading moves by the drag's speed each physics step; the
/// character eases toward it, so it stops soon after the drag ends.
class Moving : public eng::Component {
public:
    eng::Ref<ArcherAimingController> virtualJoystick;
    eng::Quat targetRot{1, 0, 0, 0};

    void start() override;
    void fixedUpdate() override;
    /// Removes this component: the character stops turning.
    void DestroyThis();

    static void describe(eng::TypeInfo<Moving>& t);
};

}  // namespace fm
