/*
 * Writes the coin count into a text, once shortly after start and then whenever the game manager
 * sends a notice. registered_ keeps registration and removal paired, so the counter can be
 * disabled and enabled repeatedly.
 */
#include "menus/CoinsDisplay.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

namespace fm {

void CoinsDisplay::start() {
    started_ = true;
    registerAsObserver();
    invoke("UpdateUI", kFirstRefreshDelay, [this] { UpdateUI(); });
}

void CoinsDisplay::onEnable() {
    // The first registration waits for start, when the registry's managers exist.
    if (started_) registerAsObserver();
}

void CoinsDisplay::onDisable() {
    if (!registered_) return;
    // The flag is cleared even when the manager is already gone, so a later enable registers anew.
    if (GameManager* gm = gameManagerOf(world())) gm->removeCoinsObserver(this);
    registered_ = false;
}

void CoinsDisplay::registerAsObserver() {
    if (registered_) return;
    GameManager* gm = gameManagerOf(world());
    // registered_ stays false without a manager, so the next enable tries again.
    if (!gm) return;
    registered_ = true;
    gm->setCoinsObserver(this);
}

// The argument is ignored; the purse is read afresh.
void CoinsDisplay::UpdateFromChange(const std::optional<std::string>&) {
    if (coinDisplay) UpdateUI();
}

void CoinsDisplay::UpdateUI() {
    eng::Text* text = coinDisplay.get();
    GameManager* gm = gameManagerOf(world());
    if (text && gm) text->setText(std::to_string(gm->coins));
}

void CoinsDisplay::describe(eng::TypeInfo<CoinsDisplay>& t) {
    t.field("coinDisplay", &CoinsDisplay::coinDisplay).method("UpdateUI", &CoinsDisplay::UpdateUI);
}

}  // namespace fm
