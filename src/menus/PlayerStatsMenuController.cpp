/*
 * Copies values from the world's PlayerManager into text widgets, and the collected state of each
 * object in CollectionableObjectsManager into a row of pictures. OpeningMenu drives it all:
 * pictures first, then each number behind its prefix, then the experience pair through showXpBar.
 * No value is kept between openings, so a change made while the panel is open shows only once
 * OpeningMenu runs again.
 */
#include "menus/PlayerStatsMenuController.h"

#include "core/PlayerManager.h"
#include "economy/CollectionableObjectsManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/image.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"

#include <charconv>

namespace fm {

namespace {
/// Shortest general form: 100, 12.5.
std::string floatText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
    // Without a precision argument it gives the fewest digits that read back as the same float.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void show(const eng::Ref<eng::Text>& display, const std::string& text) {
    if (eng::Text* t = display.get()) t->setText(text);
}
}  // namespace

void PlayerStatsMenuController::OpeningMenu() {
    // Runs before the player lookup because it depends on another manager: the pictures are
    // refreshed even when there is no PlayerManager and the texts keep what they had.
    showCollectables();
    PlayerManager* player = registryManager<PlayerManager>(world());
    if (!player) return;
    show(nameDisplay, player->playerName);
    show(pvDisplay, pvPrefix + floatText(player->PV));
    show(manaDisplay, manaPrefix + floatText(player->Mana));
    show(levelDisplay, levelPrefix + std::to_string(player->level));
    show(xpDisplay, xpPrefix + std::to_string(player->xp));
    show(strengthDisplay, strengthPrefix + floatText(player->strength));
    show(precisionDisplay, precisionPrefix + floatText(player->precision));
    showXpBar(player->xp, player->xpToLevelUp);
}

void PlayerStatsMenuController::showXpBar(int xp, int xpToLevelUp) {
    eng::RectTransform* bar = progressBarXP.get();
    if (!bar) return;
    // The width is read on each opening, so the bar follows a parent that has changed size. With a
    // parent 200 wide, 30 xp out of 120 puts the right edge at 50.
    const float w = bar->parentRect().width();
    bar->setOffsetMax({w * static_cast<float>(xp) / static_cast<float>(xpToLevelUp), 0});
}

void PlayerStatsMenuController::showCollectables() {
    auto* manager = registryManager<CollectionableObjectsManager>(world());
    // A missing manager counts as zero collectables, which hides every picture.
    const std::size_t count = manager ? manager->_collectionableObjects.size() : 0;
    for (std::size_t i = 0; i < collectableImages.size(); ++i) {
        eng::Image* image = collectableImages[i].get();
        if (!image) continue;
        image->gameObject().setActive(i < count);
        // Must stay ahead of the indexing below: past count there is no object to read, and
        // manager may be null. With 5 pictures and 3 collectables, pictures 3 and 4 are hidden and
        // skipped here.
        if (i >= count) continue;
        const SimpleCollectionableObject& o = manager->_collectionableObjects[i];
        image->setSprite(o._isCollected ? o._image.asset : o._imageEmpty.asset);
    }
}

void PlayerStatsMenuController::describe(eng::TypeInfo<PlayerStatsMenuController>& t) {
    t.base<UiDialogPanel>()
        .field("nameDisplay", &PlayerStatsMenuController::nameDisplay)
        .field("pvDisplay", &PlayerStatsMenuController::pvDisplay)
        .field("pvPrefix", &PlayerStatsMenuController::pvPrefix)
        .field("manaDisplay", &PlayerStatsMenuController::manaDisplay)
        .field("manaPrefix", &PlayerStatsMenuController::manaPrefix)
        .field("levelDisplay", &PlayerStatsMenuController::levelDisplay)
        .field("levelPrefix", &PlayerStatsMenuController::levelPrefix)
        .field("xpDisplay", &PlayerStatsMenuController::xpDisplay)
        .field("xpPrefix", &PlayerStatsMenuController::xpPrefix)
        .field("progressBarXP", &PlayerStatsMenuController::progressBarXP)
        .field("strengthDisplay", &PlayerStatsMenuController::strengthDisplay)
        .field("strengthPrefix", &PlayerStatsMenuController::strengthPrefix)
        .field("precisionDisplay", &PlayerStatsMenuController::precisionDisplay)
        .field("collectableImages", &PlayerStatsMenuController::collectableImages)
        .field("precisionPrefix", &PlayerStatsMenuController::precisionPrefix);
}

}  // namespace fm
