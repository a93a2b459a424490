// FacePlayerOnStart: turns an object (or a floating message) toward the player when created.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class FacePlayerOnStart : public eng::Component {
public:
    bool detachFromParent = false;
    bool uiMessage = false;
    eng::Ref<eng::Transform> player;

    void awake() override { Face(); }
    /// A message turns its back to the player (plus a quarter turn); anything else faces the
    /// player tilted back by 90 degrees.
    void Face();

    static void describe(eng::TypeInfo<FacePlayerOnStart>& t);
};

}  // namespace fm
