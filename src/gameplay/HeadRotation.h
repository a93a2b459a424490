// HeadRotation: in the headset view, the character's head follows the tracked camera.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class HeadRotation : public eng::Component {
public:
    eng::Ref<eng::Transform> head;

    /// After animation, so the tracked rotation wins over the animated one.
    void lateUpdate() override;

    static void describe(eng::TypeInfo<HeadRotation>& t);
};

}  // namespace fm
