/*
 * Looks up a controller's parameters and bones by a linear scan, where -1 means not found and the
 * first of two equal names wins, and gives a state's length in seconds.
 */
#include "engine/animation/animator_controller.h"

namespace eng {

int AnimatorController::findParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findBone(std::string_view path) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i] == path) return static_cast<int>(i);
    return -1;
}

float AnimatorController::stateLength(const AnimState& s) const {
    return s.clip >= 0 ? clips[static_cast<std::size_t>(s.clip)].length : 1.0f;
}

}  // namespace eng
