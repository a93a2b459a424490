/*
 * Adds rounded pad steps to two stored angles each frame, then multiplies the resulting rotation
 * onto the object's current one and turns "LeftHand" by a fixed amount. Without an input subsystem
 * both axes read as 0, but the turning still takes place.
 */
#include "gameplay/BowVisee.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <cmath>

namespace fm {

namespace {
// The axis times 3, rounded to one decimal (ties to even).
float padStep(float axis) {
    return eng::math::roundToEven(axis * 3 * 10) / 10;
}
// fmod keeps the sign, so -370 becomes -10, not 350.
float wrap360(float a) {
    return std::fmod(a, 360.0f);
}
}  // namespace

void BowVisee::lateUpdate() {
    if (!input_) input_ = world().subsystem<eng::Input>();
    eng::Input* input = input_;
    float h = input ? input->axis("HorizontalPad") : 0;
    float v = input ? input->axis("VerticalPad") : 0;
    // An axis of 0.5 steps by 1.5, which changes this angle by -2.25 per frame whatever the frame
    // time.
    rightJoystickHRotation = wrap360(rightJoystickHRotation + padStep(h) * -1.5f);
    rightJoystickVRotation = wrap360(rightJoystickVRotation + padStep(v) * 1.5f);
    transform().setRotation(transform().rotation() *
                            eng::math::euler(rightJoystickHRotation, 30, rightJoystickVRotation));
    if (eng::GameObject* hand = world().find("LeftHand")) hand->transform().rotate({0, -30, 0});
    eng::log::info("rightJoystickHRotation : {}", rightJoystickHRotation);
}

void BowVisee::describe(eng::TypeInfo<BowVisee>& t) {
    t.field("rightJoystickHRotation", &BowVisee::rightJoystickHRotation)
        .field("rightJoystickVRotation", &BowVisee::rightJoystickVRotation);
}

}  // namespace fm
