// AnimationSystem: advances every enabled animator each frame and knows the state behaviours.
#pragma once

#include "engine/animation/state_behaviour.h"
#include "engine/scene/subsystem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Animator;

class AnimationSystem final : public Subsystem {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

    /// Phase 6, after navigation: state machines advance and poses are written.
    void animate(float dt) override;

    /// Game code registers each behaviour a controller may name under "behaviours".
    void registerBehaviour(const std::string& name, BehaviourFactory factory);
    /// A new instance, or null when no behaviour has that name.
    std::unique_ptr<StateBehaviour> makeBehaviour(const std::string& name) const;

    void addAnimator(Animator& animator);
    void removeAnimator(Animator& animator);

private:
    std::vector<Animator*> animators_;
    std::vector<Animator*> running_;  // this frame's list: events may disable animators
    std::map<std::string, BehaviourFactory> behaviours_;
};

}  // namespace eng
