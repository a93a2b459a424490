/*
 * Keeps the list of enabled animators, advances them once per frame, and builds state behaviours
 * from factories registered by name.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"

#include <algorithm>

namespace eng {

void AnimationSystem::animate(float dt) {
    running_.assign(animators_.begin(), animators_.end());
    // An animator disabled earlier in the pass is skipped here; one added during the pass first
    // advances next frame.
    for (Animator* a : running_)
        if (a->isActiveAndEnabled()) a->advance(*this, dt);
}

void AnimationSystem::registerBehaviour(const std::string& name, BehaviourFactory factory) {
    // Registering a name again replaces its factory.
    behaviours_[name] = std::move(factory);
}

std::unique_ptr<StateBehaviour> AnimationSystem::makeBehaviour(const std::string& name) const {
    auto it = behaviours_.find(name);
    return it == behaviours_.end() ? nullptr : it->second();
}

void AnimationSystem::addAnimator(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::removeAnimator(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator),
                     animators_.end());
}

}  // namespace eng
