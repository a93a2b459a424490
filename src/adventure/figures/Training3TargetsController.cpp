/*
 * Drives three pop-up targets through bools on one Animator. The raise and lower methods all go
 * through set, which writes and logs real changes only, and start can schedule a single call that
 * raises all three.
 */
#include "adventure/figures/Training3TargetsController.h"

#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"
#include "gameplay/GameplayScene.h"

#include <string>

namespace fm {

void Training3TargetsController::start() {
    if (!animator) animator.reset(getComponent<eng::Animator>());
    if (!animator)
        eng::log::warn("{}: Training3TargetsController has no Animator; the targets stay put",
                       name());
    // This is scheduled even without an Animator; set then returns early and nothing moves.
    if (autoStart) invoke("StartAll", startDelay, [this] { StartAll(); });
}

void Training3TargetsController::StartAll() {
    LeftUp();
    MiddleUp();
    RightUp();
}

// The name is that of the animator bool, so lowering uses the same one: LeftDown passes "LeftUp"
// with false, which logs "LeftUp lowered".
void Training3TargetsController::set(std::string_view side, bool up) {
    eng::Animator* a = animator.get();
    // A target already in the wanted position is left alone, so repeated calls add no log lines.
    if (!a || a->getBool(side) == up) return;
    a->setBool(side, up);
    gameplayLog(world(), name(), std::string(side) + (up ? " raised" : " lowered"));
}

void Training3TargetsController::describe(eng::TypeInfo<Training3TargetsController>& t) {
    t.field("startDelay", &Training3TargetsController::startDelay)
        .field("autoStart", &Training3TargetsController::autoStart)
        .field("animator", &Training3TargetsController::animator)
        .method("StartAll", &Training3TargetsController::StartAll)
        .method("LeftUp", &Training3TargetsController::LeftUp)
        .method("MiddleUp", &Training3TargetsController::MiddleUp)
        .method("RightUp", &Training3TargetsController::RightUp)
        .method("LeftDown", &Training3TargetsController::LeftDown)
        .method("MiddleDown", &Training3TargetsController::MiddleDown)
        .method("RightDown", &Training3TargetsController::RightDown);
}

}  // namespace fm
