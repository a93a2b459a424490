// EquipmentMenuController: the shop menu: three categories of items paged one card at a time,
// with the player's level and experience in its header.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "ui/IMenuOpenClose.h"

#include <string>

namespace eng {
class Button;
class MoveAnimator;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ItemController;
class ItemIndexIndicator;
class ProgressBarController;

/// Sits beside the menu's UiDialogPanel, which hands it its openings. A category's item ids
/// are consecutive; every header widget is optional.
class EquipmentMenuController : public eng::Component, public IMenuOpenClose {
public:
    /// An id range of the shop, both ends included.
    struct Categories {
        std::string name;
        int fromId = 0;
        int toId = 0;
        int selectedItemId = 0;

        static void describe(eng::TypeInfo<Categories>& t);
    };

    /// Seconds between a paging press and the card's refresh.
    static constexpr float RELOAD_ITEM_DELAY = 0.1f;
    /// Seconds between a category press and its index points.
    static constexpr float kIndicatorsDelay = 0.1f;

    eng::Ref<eng::Text> m_playerLevel;
    eng::Ref<ProgressBarController> m_XpProgressBar;
    eng::Ref<ItemIndexIndicator> m_ItemIndexIndicator;
    eng::Ref<eng::Button> m_PreviousItemButton;
    eng::Ref<eng::Button> m_NextItemButton;
    eng::Ref<eng::MoveAnimator> m_buttonsAnim;
    eng::Ref<eng::MoveAnimator> m_menuItemsParentlAnim;
    eng::Ref<ItemController> m_ItemController;
    Categories m_BowCategory;
    Categories m_ArrowCategory;
    Categories m_ItemCategory;
    int m_itemIndex = 0;
    Categories m_currentCategory;

    /// The header, then the bow category.
    void OpenMenu() override;
    void CloseMenu() override {}

    void LoadBowsMenu() { loadCategory(m_BowCategory); }
    void LoadArrowsMenu() { loadCategory(m_ArrowCategory); }
    void LoadItemsMenu() { loadCategory(m_ItemCategory); }
    void NextItem();
    void PreviousItem();

    static void describe(eng::TypeInfo<EquipmentMenuController>& t);

private:
    void refreshHeader();
    void loadCategory(const Categories& category);
    eng::Sequence CreateIndexIndicators(Categories category);
    void ReloadItem();
    void showCard(int id);
};

}  // namespace fm
