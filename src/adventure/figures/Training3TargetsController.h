// Training3TargetsController: raises and lowers the left, middle and right pop-up targets of a
// practice level through the bools of an animation state machine.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string_view>

namespace eng {
class Animator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class Training3TargetsController : public eng::Component {
public:
    float startDelay = 1.5f;
    bool autoStart = true;
    /// Bools "LeftUp", "MiddleUp", "RightUp"; the object's own when unset.
    eng::Ref<eng::Animator> animator;

    /// Takes the own animator and, with autoStart, raises every target after startDelay.
    void start() override;

    void StartAll();
    void LeftUp() { set("LeftUp", true); }
    void MiddleUp() { set("MiddleUp", true); }
    void RightUp() { set("RightUp", true); }
    void LeftDown() { set("LeftUp", false); }
    void MiddleDown() { set("MiddleUp", false); }
    void RightDown() { set("RightUp", false); }

    static void describe(eng::TypeInfo<Training3TargetsController>& t);

private:
    void set(std::string_view side, bool up);
};

}  // namespace fm
