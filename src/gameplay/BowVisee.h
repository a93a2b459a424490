// BowVisee: a gamepad test behaviour that turns its object with the pad's axes.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
class Input;
}  // namespace eng

namespace fm {

class BowVisee : public eng::Component {
public:
    float rightJoystickHRotation = 0;
    float rightJoystickVRotation = 0;

    void lateUpdate() override;

    static void describe(eng::TypeInfo<BowVisee>& t);

private:
    eng::Input* input_ = nullptr;  // looked up on first use
};

}  // namespace fm
