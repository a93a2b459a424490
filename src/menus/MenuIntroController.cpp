/*
 * Plays the main menu's entrance in two stages. awake sends the loading overlay out and books its
 * removal; start then launches a sequence that waits and brings the menu's elements in. The two
 * stages share no state, so the intro still plays when there is no overlay.
 */
#include "menus/MenuIntroController.h"

#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/uikit/move_animator.h"

namespace fm {

void MenuIntroController::awake() {
    eng::GameObject* loading = world().findWithTag("Loading");
    if (!loading) return;
    if (auto* anim = loading->getComponent<eng::MoveAnimator>()) anim->moveOut(true);
    // The overlay sits in a holder of its own; a root overlay goes by itself.
    eng::GameObject* holder = loading->parent() ? loading->parent() : loading;
    // The delayed removal leaves the overlay alive for 4 seconds, so its slide out can be seen.
    world().destroy(*holder, kLoadingOverlayLifetime);
}

void MenuIntroController::start() {
    startSequence(InitUIMenuAnimation());
    if (ScenesManager* scenes = scenesOf(world()))
        world().scenes().setActiveScene(scenes->mainSceneName);
}

eng::Sequence MenuIntroController::InitUIMenuAnimation() {
    co_await eng::Wait::seconds(delay);
    // The elements are read after the wait and start together, with no pause between them.
    // Pointers are listed so that the references are not copied.
    for (const eng::Ref<eng::MoveAnimator>* element :
         {&m_title, &m_coins, &m_stars, &m_buttonPlay, &m_buttonOther, &m_buttonFB})
        if (eng::MoveAnimator* anim = element->get()) anim->moveIn(true);
}

void MenuIntroController::describe(eng::TypeInfo<MenuIntroController>& t) {
    t.field("delay", &MenuIntroController::delay)
        .field("m_title", &MenuIntroController::m_title)
        .field("m_coins", &MenuIntroController::m_coins)
        .field("m_stars", &MenuIntroController::m_stars)
        .field("m_buttonPlay", &MenuIntroController::m_buttonPlay)
        .field("m_buttonOther", &MenuIntroController::m_buttonOther)
        .field("m_buttonFB", &MenuIntroController::m_buttonFB);
}

}  // namespace fm
