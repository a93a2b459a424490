/*
 * Pages through the shop's items by id. Choosing a category sets the index to its first id, shows
 * that card at once and rebuilds the index points a moment later; the paging buttons then move the
 * index and reload the card after a short delay. m_itemIndex and m_currentCategory are shared by
 * these steps, and the visibility of the two buttons is what keeps the index inside the category.
 */
#include "menus/EquipmentMenuController.h"

#include "core/PlayerManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"
#include "menus/ItemController.h"
#include "menus/ItemIndexIndicator.h"
#include "menus/ProgressBarController.h"

namespace fm {

namespace {
// Switches the button's whole object, so its caption and picture go with it.
void show(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.get()) b->gameObject().setActive(shown);
}
}  // namespace

void EquipmentMenuController::OpenMenu() {
    refreshHeader();
    LoadBowsMenu();
}

void EquipmentMenuController::refreshHeader() {
    const PlayerManager* player = registryManager<PlayerManager>(world());
    // Without a player manager the header keeps the texts it had. It is read only when the menu
    // opens.
    if (!player) return;
    if (eng::Text* level = m_playerLevel.get())
        level->setText(traduction(world(), "Lvl") + ": " + std::to_string(player->level));
    if (ProgressBarController* bar = m_XpProgressBar.get())
        bar->setXp(player->xp, player->xpToLevelUp);
}

void EquipmentMenuController::loadCategory(const Categories& category) {
    startSequence(CreateIndexIndicators(category));
    m_itemIndex = category.fromId;
    // Shown directly, not through ReloadItem, because the index points still belong to the
    // previous category.
    showCard(m_itemIndex);
    show(m_PreviousItemButton, false);
    // A category with a single item has fromId equal to toId and gets neither button.
    show(m_NextItemButton, m_itemIndex < category.toId);
}

// Taken by value, so the coroutine has its own copy to read after the wait.
eng::Sequence EquipmentMenuController::CreateIndexIndicators(Categories category) {
    m_currentCategory = category;
    co_await eng::Wait::seconds(kIndicatorsDelay);
    // Each press rebuilds the points of its own category, so the latest press wins.
    if (ItemIndexIndicator* points = m_ItemIndexIndicator.get())
        points->setValues(category.toId - category.fromId, category.fromId);
}

void EquipmentMenuController::NextItem() {
    // The index is not checked here: hiding the button at toId is what stops it, so other callers
    // must keep to the range. With ids 10 to 14, the press that reaches 14 hides the button.
    ++m_itemIndex;
    if (m_itemIndex >= m_currentCategory.toId) show(m_NextItemButton, false);
    show(m_PreviousItemButton, true);
    // The index moves now and the card follows later. ReloadItem reads m_itemIndex when it runs,
    // so two quick presses from 10 both lead to card 12.
    invoke("ReloadItem", RELOAD_ITEM_DELAY, [this] { ReloadItem(); });
}

void EquipmentMenuController::PreviousItem() {
    --m_itemIndex;
    // Mirrors NextItem: the step that reaches fromId hides this button, and any step back makes
    // the other one useful again.
    if (m_itemIndex <= m_currentCategory.fromId) show(m_PreviousItemButton, false);
    show(m_NextItemButton, true);
    invoke("ReloadItem", RELOAD_ITEM_DELAY, [this] { ReloadItem(); });
}

void EquipmentMenuController::ReloadItem() {
    showCard(m_itemIndex);
    if (ItemIndexIndicator* points = m_ItemIndexIndicator.get()) points->setIndex(m_itemIndex);
}

void EquipmentMenuController::showCard(int id) {
    if (ItemController* card = m_ItemController.get()) card->setId(id);
}

void EquipmentMenuController::Categories::describe(eng::TypeInfo<Categories>& t) {
    t.field("name", &Categories::name)
        .field("fromId", &Categories::fromId)
        .field("toId", &Categories::toId)
        .field("selectedItemId", &Categories::selectedItemId);
}

// m_currentCategory is not registered; loading a category fills it.
void EquipmentMenuController::describe(eng::TypeInfo<EquipmentMenuController>& t) {
    t.field("m_playerLevel", &EquipmentMenuController::m_playerLevel)
        .field("m_XpProgressBar", &EquipmentMenuController::m_XpProgressBar)
        .field("m_ItemIndexIndicator", &EquipmentMenuController::m_ItemIndexIndicator)
        .field("m_PreviousItemButton", &EquipmentMenuController::m_PreviousItemButton)
        .field("m_NextItemButton", &EquipmentMenuController::m_NextItemButton)
        .field("m_buttonsAnim", &EquipmentMenuController::m_buttonsAnim)
        .field("m_menuItemsParentlAnim", &EquipmentMenuController::m_menuItemsParentlAnim)
        .field("m_ItemController", &EquipmentMenuController::m_ItemController)
        .field("m_BowCategory", &EquipmentMenuController::m_BowCategory)
        .field("m_ArrowCategory", &EquipmentMenuController::m_ArrowCategory)
        .field("m_ItemCategory", &EquipmentMenuController::m_ItemCategory)
        .field("m_itemIndex", &EquipmentMenuController::m_itemIndex)
        .method("OpenMenu", &EquipmentMenuController::OpenMenu)
        .method("CloseMenu", &EquipmentMenuController::CloseMenu)
        .method("LoadBowsMenu", &EquipmentMenuController::LoadBowsMenu)
        .method("LoadArrowsMenu", &EquipmentMenuController::LoadArrowsMenu)
        .method("LoadItemsMenu", &EquipmentMenuController::LoadItemsMenu)
        .method("NextItem", &EquipmentMenuController::NextItem)
        .method("PreviousItem", &EquipmentMenuController::PreviousItem);
}

}  // namespace fm
