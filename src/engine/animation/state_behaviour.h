// StateBehaviour: game code told when an animator enters a state (registered by name).
#pragma once

#include <string>

namespace eng {

class Animator;

/// One instance per animator and state that names it under "behaviours" in the controller.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    /// The animator has just entered `state` on `layer` (a blend into it has begun).
    virtual void onStateEnter(Animator& animator, const std::string& state, int layer) = 0;
};

}  // namespace eng
