/*
 * Publishes the two virtual operations by name; calls through these member pointers reach a
 * derived class's override.
 */
#include "adventure/motion/AnimController.h"

#include "engine/scene/reflection.h"

namespace fm {

void AnimController::describe(eng::TypeInfo<AnimController>& t) {
    t.method("StartAnimation", &AnimController::StartAnimation)
        .method("StopAnimation", &AnimController::StopAnimation);
}

}  // namespace fm
