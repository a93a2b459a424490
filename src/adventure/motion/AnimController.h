// AnimController: the base of scene objects that scene events start and stop; the base's two
// operations do nothing.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class AnimController : public eng::Component {
public:
    virtual void StartAnimation() {}
    virtual void StopAnimation() {}

    /// Derived types import these with `t.base<AnimController>()`, so a scene event naming
    /// `StartAnimation` or `StopAnimation` reaches the derived override.
    static void describe(eng::TypeInfo<AnimController>& t);
};

}  // namespace fm
