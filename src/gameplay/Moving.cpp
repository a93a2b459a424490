/*
 * Turns the object about the vertical axis while the aiming joystick is held, easing toward a
 * target rotation that start() sets to the current one.
 */
#include "gameplay/Moving.h"

#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/event_system.h"
#include "gameplay/ArcherAimingController.h"

namespace fm {

void Moving::start() {
    if (auto* module = world().findObjectOfType<eng::StandaloneInputModule>(true))
        module->setEnabled(true);
    if (!virtualJoystick) virtualJoystick = world().findObjectOfType<ArcherAimingController>();
    targetRot = transform().localRotation();
}

void Moving::fixedUpdate() {
    eng::Transform& t = transform();
    ArcherAimingController* aim = virtualJoystick.get();
    // The target is built from the current rotation, not the previous target, so it does not pile
    // up. After release the last target stays and the turn finishes.
    if (aim && aim->controllingJoystick)
        targetRot =
            t.localRotation() * eng::math::angleAxis(aim->joystickValues.x, eng::math::up());
    // With a 0.02 s step the factor is 0.1, a tenth of the remaining turn.
    t.setLocalRotation(eng::math::lerp(t.localRotation(), targetRot, 5 * eng::Time::deltaTime()));
}

void Moving::DestroyThis() {
    world().destroy(*this);
}

void Moving::describe(eng::TypeInfo<Moving>& t) {
    t.field("virtualJoystick", &Moving::virtualJoystick)
        .field("targetRot", &Moving::targetRot)
        .method("DestroyThis", &Moving::DestroyThis);
}

}  // namespace fm
