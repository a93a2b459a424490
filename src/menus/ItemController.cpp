/*
 * Shows one shop item on a card and handles its single button, which equips, uses or offers to buy
 * it. setId picks the item and subscribes the card to its notices; each notice, like each use,
 * redraws the card through UiInit from the inventory's current data. A purchase takes two steps:
 * askToBuy stores the inventory's verdict in lastBuyingInfo and puts a question, and YesNoAnswer
 * later acts on that verdict. The item is kept as an id and looked up whenever it is needed.
 */
#include "menus/ItemController.h"

#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "menus/ItemModelPreview.h"
#include "menus/ProgressBarController.h"
#include "services/AdvertismentManager.h"
#include "ui/DialogBoxManager.h"

namespace fm {

namespace {
void show(const eng::Ref<eng::GameObject>& part, bool shown) {
    if (eng::GameObject* go = part.get()) go->setActive(shown);
}

void setText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.get()) t->setText(value);
}

void showOk(eng::World& world, const std::string& message) {
    if (DialogBoxManager* boxes = DialogBoxManager::instance(world)) boxes->ShowOkMessage(message);
}

// Through the World rather than the card: the card may be gone when the video ends.
void payVideoReward(eng::World& world) {
    // The amount is read when the video ends. Nothing is paid unless both managers are there.
    auto* ads = registryManager<AdvertismentManager>(world);
    if (GameManager* gm = gameManagerOf(world); gm && ads)
        gm->AddCoinsWithEffect(ads->rewardedCoinsPerVideo);
}
}  // namespace

void ItemController::onDestroy() {
    // The inventory was given a pointer to this card, so it must be taken back before the card
    // dies.
    unregister();
}

void ItemController::onEnable() {
    // onDisable hid the model, so it is shown again here; the texts are left as they were.
    if (const SimpleItem* shown = item()) showPicture(*shown);
}

void ItemController::onDisable() {
    if (ItemModelPreview* preview = m_ModelPreview.get()) preview->Hide();
}

SimpleItem* ItemController::item() const {
    // hasItem_ tells whether itemId_ means anything, so no id has to be reserved for "none". The
    // result may also be null when the inventory is gone, and callers check for that.
    if (!hasItem_) return nullptr;
    auto* inventory = registryManager<GameInventoryManager>(world());
    return inventory ? inventory->getItemFromID(itemId_) : nullptr;
}

void ItemController::setId(int id_p) {
    auto* inventory = registryManager<GameInventoryManager>(world());
    SimpleItem* found = inventory ? inventory->getItemFromID(id_p) : nullptr;
    // Comes before observerKey_ is overwritten, since the old key is needed to leave the old
    // item's notices. It also runs when the new id is unknown.
    unregister();
    hasItem_ = found != nullptr;
    if (!found) return;  // the display stays as it was; the button does nothing
    itemId_ = id_p;
    // Notices are keyed by the id as text: item 12 is watched under "12".
    observerKey_ = std::to_string(found->Id);
    inventory->addObserver(this, observerKey_);
    UiInit();
}

void ItemController::unregister() {
    // An empty key means not registered, so calling this twice, or before any setId, does nothing.
    if (observerKey_.empty()) return;
    if (auto* inventory = registryManager<GameInventoryManager>(world()))
        inventory->removeObserver(this, observerKey_);
    observerKey_.clear();
}

// The argument is not needed: the card watches one item and redraws all of it.
void ItemController::UpdateFromChange(const std::optional<std::string>&) {
    UiInit();
}

void ItemController::UiInit() {
    const SimpleItem* shown = item();
    if (!shown) return;
    setText(m_Title, traduction(world(), shown->Name));
    setText(m_Descriptions, traduction(world(), shown->Description));
    showPicture(*shown);
    // Owned means at least one in stock. Both branches set the lock, the button and the equipped
    // marks, so nothing of the previous item's state stays on the card.
    if (shown->Quantity > 0)
        showOwned(*shown);
    else
        showNotOwned(*shown);
    showCaracteristics(*shown);
}

void ItemController::showNotOwned(const SimpleItem& shown) {
    show(m_EquipedText, false);
    show(m_UsingIndicator, false);
    const GameManager* gm = gameManagerOf(world());
    // Reaching the minimum is enough: with StarsMinToUnlock 30, a score of 29 is locked and 30 is
    // not. Without a game manager the item counts as unlocked.
    const bool locked = gm && gm->globalScore < shown.StarsMinToUnlock;
    show(m_LockImage, locked);
    show(m_StarsRequirment, locked);
    show(m_BuyButton, !locked);
    // A locked item shows its required stars instead of a price; the price parts are not touched,
    // as the buy button is hidden.
    if (locked) {
        setText(m_StarsMin, std::to_string(shown.StarsMinToUnlock));
        return;
    }
    // The price and the "Equip" caption take turns: this branch shows the first and hides the
    // second, and showOwned does the reverse for an item that can be equipped.
    show(m_PriceObject, true);
    if (eng::Text* caption = m_EquipObject.get()) caption->gameObject().setActive(false);
    setText(m_PriceDisplay, std::to_string(shown.Price));
}

void ItemController::showOwned(const SimpleItem& shown) {
    if (eng::Text* caption = m_EquipObject.get()) caption->gameObject().setActive(true);
    show(m_LockImage, false);
    show(m_StarsRequirment, false);
    // An equipped item has nothing left to press, so its button gives way to the equipped text and
    // the indicator.
    show(m_BuyButton, !shown.isEquiped);
    show(m_EquipedText, shown.isEquiped);
    show(m_UsingIndicator, shown.isEquiped);
    if (shown.isEquiped) {
        if (eng::GameObject* using_ = m_UsingIndicator.get())
            if (auto* image = using_->getComponent<eng::Image>())
                image->color = eng::Color::white();
        return;
    }
    show(m_PriceObject, false);
    setText(m_EquipObject, traduction(world(), "Equip"));
}

void ItemController::showPicture(const SimpleItem& shown) {
    eng::RawImage* picture = m_ItemImage.get();
    ItemModelPreview* preview = m_ModelPreview.get();
    // Both the picture and the preview are needed; lacking either, the picture is left as it is.
    if (!picture || !preview) return;
    // Without a model the picture falls back to the sprite the scene gave it, if any.
    const eng::TextureId model = preview->ShowModel(shown.ModelTemplate);
    picture->setTexture(model);
    picture->setEnabled(model != 0 || picture->texture);
}

void ItemController::showCaracteristics(const SimpleItem& shown) {
    // Runs over the card's slots rather than the item's entries, so unused slots are hidden and
    // entries beyond the last slot are not shown. With three slots and two entries, the second
    // having showValue false, only the first slot appears.
    for (size_t k = 0; k < m_Caracteristic.size(); ++k) {
        const SimpleItemCaracteristic& slot = m_Caracteristic[k];
        const bool shownHere = k < shown.Caracteristics.size() && shown.Caracteristics[k].showValue;
        show(slot.m_Parent, shownHere);
        if (!shownHere) continue;
        // The fm:: is needed: inside this class the plain name means the nested struct of widgets,
        // not the item's data.
        const fm::SimpleItemCaracteristic& c = shown.Caracteristics[k];
        setText(slot.m_Name, traduction(world(), c.name));
        if (ProgressBarController* bar = slot.m_ProgressBar.get()) bar->setXp(c.value, c.valueMax);
    }
}

void ItemController::OnClick() {
    UseObject();
}

void ItemController::UseObject() {
    SimpleItem* shown = item();
    if (!shown) return;
    if (shown->Quantity > 0) {
        // An equipped item ignores the press, even if this is called other than by the hidden
        // button.
        if (shown->isEquiped) return;
        // Items of type ITEM go through the card's own UseItem, which handles luck and redraws;
        // the other types apply themselves to the World.
        if (shown->type == SimpleItem::ITEM_TYPE::ITEM)
            UseItem(*shown);
        else
            shown->UseItem(world());
        return;
    }
    askToBuy(*shown);
}

void ItemController::askToBuy(SimpleItem& shown) {
    auto* inventory = registryManager<GameInventoryManager>(world());
    // Kept in a member because the answer arrives later and both questions below come back through
    // the same YesNoAnswer. A missing inventory is treated as an item not found.
    lastBuyingInfo = inventory ? inventory->CanBuyItem(shown.Id, 1) : BUYING_INFORMATION::NOT_FOUND;
    eng::World& w = world();
    DialogBoxManager* boxes = DialogBoxManager::instance(w);
    switch (lastBuyingInfo) {
        case BUYING_INFORMATION::CAN_BUY:
            if (boxes)
                boxes->AskYesNo(traduction(w, "Buy ") + shown.Name + traduction(w, " for ") +
                                    std::to_string(shown.Price) + " " + traduction(w, "coins") +
                                    "?",
                                *this);
            break;
        case BUYING_INFORMATION::NOT_ENOUGHT_COINS: {
            auto* ads = registryManager<AdvertismentManager>(w);
            const std::string shortOfCoins = traduction(w, "Not enought coins to buy this item");
            // The video is offered only when one can be shown; otherwise the player just gets the
            // message, with no question to answer.
            if (ads && ads->CanShowRewardedVideo()) {
                if (boxes)
                    boxes->AskYesNo(shortOfCoins + "\n" +
                                        traduction(w, "Watch a small video clip to earn") + " " +
                                        std::to_string(ads->rewardedCoinsPerVideo) + " " +
                                        traduction(w, "coins") + "?",
                                    *this);
            } else {
                showOk(w, shortOfCoins);
            }
            break;
        }
        case BUYING_INFORMATION::QUANTITY_MAX_REACHED:
            showOk(w, traduction(w, "You already have this item"));
            break;
        case BUYING_INFORMATION::NOT_FOUND:
            if (GameManager* gm = gameManagerOf(w))
                gm->LogWarn("ItemController", "Object not found in inventory : SimpleItem");
            break;
    }
}

void ItemController::YesNoAnswer(bool answer) {
    if (!answer) return;
    // A yes means "play the video" after this verdict and "buy" after CAN_BUY; any other verdict
    // is ignored.
    if (lastBuyingInfo == BUYING_INFORMATION::NOT_ENOUGHT_COINS) {
        // The box closes itself after the answer.
        if (auto* ads = registryManager<AdvertismentManager>(world()))
            ads->ShowRewardedVideoAd([w = &world()] { payVideoReward(*w); });
        return;
    }
    if (lastBuyingInfo != BUYING_INFORMATION::CAN_BUY) return;
    // Looked up again, since the item or the inventory may have gone while the box was open.
    SimpleItem* shown = item();
    auto* inventory = registryManager<GameInventoryManager>(world());
    if (!shown || !inventory) return;
    inventory->BuyItem(*shown, 1);
    showOk(world(), traduction(world(), "Congratulation you have bought ") + shown->Name + " !");
    // An item of this type is used as soon as it is bought, with no second press.
    if (shown->type == SimpleItem::ITEM_TYPE::ITEM) UseItem(*shown);
}

void ItemController::RewardVideoFinished() {
    // Pays the same reward as the video callback above, for callers that report the end of a video
    // by name.
    payVideoReward(world());
}

void ItemController::UseItem(SimpleItem& shown) {
    // Only this item changes the player's luck. The value is turned into a share of its maximum: a
    // luckIncrement of 5 out of 20 adds 0.25.
    if (shown.Id == kLuckItemId) {
        const GameManager* log = gameManagerOf(world());
        const float v = static_cast<float>(shown.getCaracteristicValue("luckIncrement", log));
        const float m = static_cast<float>(shown.getCaracteristicMaxValue("luckIncrement", log));
        auto* player = registryManager<PlayerManager>(world());
        if (player && m > 0) player->IncrementLuck(v / m);  // a ring without a maximum adds none
    }
    if (auto* inventory = registryManager<GameInventoryManager>(world()))
        inventory->UseItem(shown.Id);
    // Redraws from a fresh lookup instead of shown, because the inventory has just changed.
    UiInit();
}

void ItemController::SimpleItemCaracteristic::describe(eng::TypeInfo<SimpleItemCaracteristic>& t) {
    t.field("m_Parent", &SimpleItemCaracteristic::m_Parent)
        .field("m_ProgressBar", &SimpleItemCaracteristic::m_ProgressBar)
        .field("m_Name", &SimpleItemCaracteristic::m_Name);
}

// Only widgets and callable methods are registered. The item id, the observer key and the last
// verdict are run-time state that setId and askToBuy fill in.
void ItemController::describe(eng::TypeInfo<ItemController>& t) {
    t.field("m_Title", &ItemController::m_Title)
        .field("m_Descriptions", &ItemController::m_Descriptions)
        .field("m_PriceDisplay", &ItemController::m_PriceDisplay)
        .field("m_EquipedText", &ItemController::m_EquipedText)
        .field("m_BuyButton", &ItemController::m_BuyButton)
        .field("m_LockImage", &ItemController::m_LockImage)
        .field("m_StarsRequirment", &ItemController::m_StarsRequirment)
        .field("m_StarsMin", &ItemController::m_StarsMin)
        .field("m_PriceObject", &ItemController::m_PriceObject)
        .field("m_EquipObject", &ItemController::m_EquipObject)
        .field("m_UsingIndicator", &ItemController::m_UsingIndicator)
        .field("m_ItemImage", &ItemController::m_ItemImage)
        .field("m_ModelPreview", &ItemController::m_ModelPreview)
        .field("m_Caracteristic", &ItemController::m_Caracteristic)
        .method("setId", &ItemController::setId)
        .method("OnClick", &ItemController::OnClick)
        .method("UseObject", &ItemController::UseObject)
        .method("YesNoAnswer", &ItemController::YesNoAnswer)
        .method("RewardVideoFinished", &ItemController::RewardVideoFinished);
}

}  // namespace fm
