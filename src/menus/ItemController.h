// ItemController: the shop card: one item's name, description, picture, characteristic bars and
// its one action button (buy, equip or use, by the item's state).
#pragma once

#include "core/IObserver.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/IInputAnswer.h"
#include "ui/IItemMenuId.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class RawImage;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ItemModelPreview;
class ProgressBarController;

/// Kept current by the inventory's notices under its item's id, one registration at a time.
/// Buying waits behind the yes/no box; short of coins, the box offers a rewarded video.
class ItemController : public eng::Component,
                       public IItemMenuId,
                       public IObserver,
                       public IInputAnswer {
public:
    using BUYING_INFORMATION = GameInventoryManager::BUYING_INFORMATION;

    /// One characteristic slot of the card.
    struct SimpleItemCaracteristic {
        eng::Ref<eng::GameObject> m_Parent;
        eng::Ref<ProgressBarController> m_ProgressBar;
        eng::Ref<eng::Text> m_Name;

        static void describe(eng::TypeInfo<SimpleItemCaracteristic>& t);
    };

    /// The item whose consumption raises the player's luck.
    static constexpr int kLuckItemId = 201;

    eng::Ref<eng::Text> m_Title;
    eng::Ref<eng::Text> m_Descriptions;
    eng::Ref<eng::Text> m_PriceDisplay;
    eng::Ref<eng::GameObject> m_EquipedText;
    eng::Ref<eng::GameObject> m_BuyButton;
    eng::Ref<eng::GameObject> m_LockImage;
    eng::Ref<eng::GameObject> m_StarsRequirment;
    eng::Ref<eng::Text> m_StarsMin;
    eng::Ref<eng::GameObject> m_PriceObject;
    eng::Ref<eng::Text> m_EquipObject;
    eng::Ref<eng::GameObject> m_UsingIndicator;
    /// The picture: the live render of the item's model when it has one.
    eng::Ref<eng::RawImage> m_ItemImage;
    /// Renders the item's model for the picture; optional.
    eng::Ref<ItemModelPreview> m_ModelPreview;
    std::vector<SimpleItemCaracteristic> m_Caracteristic;
    BUYING_INFORMATION lastBuyingInfo = BUYING_INFORMATION::NOT_FOUND;

    /// Drops the registration while the inventory is still there.
    void onDestroy() override;
    /// The picture's model turns again when the card shows.
    void onEnable() override;
    /// No model is drawn while the card is hidden.
    void onDisable() override;

    /// Shows item id_p and hears its changes. An id without an item leaves the display as it
    /// was, hears nothing and makes the button do nothing.
    void setId(int id_p) override;
    void UpdateFromChange(const std::optional<std::string>& arg) override;
    /// Acts on the last purchase check: buys, or starts the rewarded video.
    void YesNoAnswer(bool answer) override;
    void OnClick();
    /// Equips or consumes an owned item; asks before buying one that is not.
    void UseObject();
    /// The reward of a rewarded video watched to its end.
    void RewardVideoFinished();

    /// The item shown, looked up each time since the catalogue may go before the card;
    /// nullptr before a successful setId or without an inventory.
    SimpleItem* item() const;

    static void describe(eng::TypeInfo<ItemController>& t);

private:
    void UiInit();
    void showNotOwned(const SimpleItem& shown);
    void showOwned(const SimpleItem& shown);
    void showCaracteristics(const SimpleItem& shown);
    void showPicture(const SimpleItem& shown);
    void askToBuy(SimpleItem& shown);
    void UseItem(SimpleItem& shown);
    void unregister();

    bool hasItem_ = false;
    int itemId_ = 0;
    std::string observerKey_;
};

}  // namespace fm
