/*
 * Runs a chest's one-time opening: a coroutine turns the lid over fixed steps, then spawns the
 * effect and the prize label, plays the sound and pays the coins after a pause. start must run
 * first, since both opening and closing work from the closedRot it stores. isOpened guards the
 * menu's entry point, and closing the lid leaves it set.
 */
#include "menus/ChestManager.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/HitScoreDisplay.h"
#include "world/SoundManager.h"

#include <algorithm>
#include <string>

namespace fm {

void ChestManager::start() {
    if (eng::Transform* lid = openingPart.get()) closedRot = lid->localRotation();
}

void ChestManager::OpenChestOnMainMenu() {
    if (isOpened) return;
    // Set before the sequence starts, so a second press during the swing cannot start a second
    // payment.
    isOpened = true;
    startSequence(OpenChestAnimation(true));
}

void ChestManager::CloseChest() {
    // Stopped before the lid is shut: a swing still running would turn it open again at its next
    // step.
    stopAllSequences();
    if (eng::Transform* lid = openingPart.get()) lid->setLocalRotation(closedRot);
}

eng::Sequence ChestManager::OpenChestAnimation(bool withPayment) {
    const eng::Quat open = eng::math::euler(openedRot);
    float t = 0;
    // The last pass overshoots and the clamp puts the lid exactly on open. With openingSpeed 1.5
    // and a deltaTime of 0.02, t grows by 0.03 a pass, so the 34th makes it 1.02 and the lid gets
    // 1.
    while (t <= 1) {
        t += eng::Time::deltaTime() * openingSpeed;
        if (eng::Transform* lid = openingPart.get())
            lid->setLocalRotation(eng::math::lerp(closedRot, open, std::clamp(t, 0.0f, 1.0f)));
        co_await eng::Wait::fixedStep();
    }
    showOpeningEffect();
    showPrizeLabel();
    if (openSound)
        if (SoundManager* sound = SoundManager::of(world()))
            sound->playAudioClipOneShot(openSound, transform().position());
    if (withPayment) {
        co_await eng::Wait::seconds(kPaymentDelay);
        if (GameManager* gm = gameManagerOf(world())) gm->AddCoinsWithEffect(prize);
    }
    co_await eng::Wait::frame();
}

void ChestManager::showOpeningEffect() {
    const eng::GameObject* effect = openingEffect.get();
    eng::Transform* at = openEffectPos.get();
    // The template and its place are both needed; without either the chest opens with no effect.
    if (!effect || !at) return;
    eng::GameObject& copy = world().instantiate(*effect, at);
    copy.transform().setLocalPosition({0, 0, 0});
}

void ChestManager::showPrizeLabel() {
    const eng::GameObject* label = coinsDisplay.get();
    eng::Transform* at = coinsDisplayPos.get();
    if (!label || !at) return;
    eng::GameObject& copy = world().instantiate(*label, at);
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalRotation(eng::math::identity());
    if (HitScoreDisplay* display = copy.getComponent<HitScoreDisplay>())
        display->DisplayText(std::to_string(prize) + " " + traduction(world(), "coins"));
}

// closedRot is left out because start takes it from the lid.
void ChestManager::describe(eng::TypeInfo<ChestManager>& t) {
    t.field("openingPart", &ChestManager::openingPart)
        .field("openingSpeed", &ChestManager::openingSpeed)
        .field("coinsDisplayPos", &ChestManager::coinsDisplayPos)
        .field("coinsDisplay", &ChestManager::coinsDisplay)
        .field("openEffectPos", &ChestManager::openEffectPos)
        .field("openingEffect", &ChestManager::openingEffect)
        .field("openedRot", &ChestManager::openedRot)
        .field("prize", &ChestManager::prize)
        .field("openSound", &ChestManager::openSound)
        .field("isOpened", &ChestManager::isOpened)
        .method("OpenChestOnMainMenu", &ChestManager::OpenChestOnMainMenu)
        .method("CloseChest", &ChestManager::CloseChest);
}

}  // namespace fm
