/*
 * Turns horizontal drag movement into a rotation of the controlled model, and ignores drags while
 * no model is set.
 */
#include "ui/SwipeMenuHandler.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"

namespace fm {

void SwipeMenuHandler::onDrag(eng::PointerEventData& e) {
    eng::Transform* model = controlledModel.get();
    if (!model) return;
    const eng::Quat turn = eng::math::angleAxis(-(e.delta.x * sensitivity), eng::Vec3(0, 1, 0));
    // Multiplying on the right turns the model about its own Y axis, even when it is tilted.
    model->setLocalRotation(model->localRotation() * turn);
}

void SwipeMenuHandler::describe(eng::TypeInfo<SwipeMenuHandler>& t) {
    t.field("controlledModel", &SwipeMenuHandler::controlledModel)
        .field("sensitivity", &SwipeMenuHandler::sensitivity);
}

}  // namespace fm
