// The equipment shop: the card's action button by item state, buying behind the yes/no box,
// the rewarded-video offer when coins are short, and paging through the three categories.
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "menus/EquipmentMenuController.h"
#include "menus/ItemController.h"
#include "menus/ItemIndexIndicator.h"
#include "menus/ProgressBarController.h"
#include "menus_world.h"
#include "platform/services/ads/house_ad_network.h"
#include "services/AdsService.h"
#include "services/ServicesTypes.h"
#include "ui/InfoDisplayController.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Bows 0..4, arrows 100..101, other items 201..204 (202 has no record).
const char* kItems = R"([
    {"Name": "Bow A", "Description": "The first bow.", "type": "WEAPON", "Quantity": 1, "Id": 0,
     "isEquiped": true, "Caracteristics": [{"name": "Power", "value": 10, "valueMax": 40}]},
    {"Name": "Bow B", "type": "WEAPON", "Price": 50, "Id": 1, "Caracteristics": [
        {"name": "Power", "value": 20, "valueMax": 40}, {"name": "Hidden", "showValue": false}]},
    {"Name": "Bow C", "type": "WEAPON", "Price": 500, "Id": 2},
    {"Name": "Bow D", "type": "WEAPON", "Quantity": 1, "Id": 3},
    {"Name": "Bow E", "type": "WEAPON", "Price": 10, "StarsMinToUnlock": 30, "Id": 4},
    {"Name": "Arrow A", "type": "AMO", "Quantity": 1, "Id": 100, "isEquiped": true},
    {"Name": "Arrow B", "type": "AMO", "Price": 30, "Id": 101},
    {"Name": "Luck ring", "type": "ITEM", "Price": 40, "Id": 201,
     "Caracteristics": [{"name": "luckIncrement", "value": 20, "valueMax": 100}]},
    {"Name": "Potion", "type": "ITEM", "Price": 20, "Quantity": 2, "QuantityMax": 5, "Id": 203},
    {"Name": "Relic", "type": "ITEM", "Price": 10, "QuantityMax": 0, "Id": 204}])";

// Builds the JSON of one scene object, which gets a RectTransform in every case. `components` is a
// run of "Name": {...} pairs without outer braces and `children` a comma-separated run of objects
// without brackets. An empty argument also drops its comma or key, which would otherwise break the
// JSON: obj("Fill", "") gives {"name": "Fill", "components": {"RectTransform": {}}}.
std::string obj(const std::string& name, const std::string& components,
                const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": {"RectTransform": {})" +
           (components.empty() ? "" : ", " + components) + "}" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// A bar object `name` at `path` (its own path, for the frame reference) with its fill.
std::string bar(const std::string& name, const std::string& path) {
    // The fill is found from the bar itself, but `path` starts at the scene root, so it must match
    // the place where the caller nests the bar, as "@/Shop/Panel/Card/Slot0/Bar" does for the
    // first slot.
    return obj(name,
               R"("ProgressBarController": {"m_progressBarXP": "./Fill:RectTransform",
                  "m_progressBarParent": ")" +
                   path + R"(:RectTransform"})",
               obj("Fill", ""));
}

// The shop panel; its card and paths are what the main scene's shop needs.
std::string shopScene() {
    // Ends in a slash so that child names can be appended directly; the button's onClick target
    // below cuts that slash off again to name the card itself.
    const std::string card = "@/Shop/Panel/Card/";
    // Each reference is a path from the root to a child built in the second half of this
    // expression, so renaming or moving a child means changing both places. Price and Caption sit
    // inside Buy and vanish with it, while Lock, Stars, Equiped and Using are its siblings.
    const std::string cardObject = obj(
        "Card",
        R"("ItemController": {"m_Title": ")" + card + R"(Title:Text", "m_Descriptions": ")" + card +
            R"(Description:Text", "m_PriceDisplay": ")" + card +
            R"(Buy/Price/Amount:Text", "m_EquipedText": ")" + card +
            R"(Equiped", "m_BuyButton": ")" + card + R"(Buy", "m_LockImage": ")" + card +
            R"(Lock", "m_StarsRequirment": ")" + card + R"(Stars", "m_StarsMin": ")" + card +
            R"(Stars/Min:Text", "m_PriceObject": ")" + card + R"(Buy/Price", "m_EquipObject": ")" +
            card + R"(Buy/Caption:Text", "m_UsingIndicator": ")" + card +
            R"(Using", "m_ItemImage": ")" + card + R"(Picture:RawImage", "m_Caracteristic": [
                    {"m_Parent": ")" +
            card + R"(Slot0", "m_ProgressBar": ")" + card +
            R"(Slot0/Bar:ProgressBarController", "m_Name": ")" + card + R"(Slot0:Text"},
                    {"m_Parent": ")" +
            card + R"(Slot1", "m_ProgressBar": ")" + card +
            R"(Slot1/Bar:ProgressBarController", "m_Name": ")" + card + R"(Slot1:Text"}]})",
        obj("Title", R"("Text": {})") + ", " + obj("Description", R"("Text": {})") + ", " +
            obj("Picture", R"("RawImage": {})") + ", " + obj("Equiped", "") + ", " +
            obj("Lock", "") + ", " + obj("Stars", "", obj("Min", R"("Text": {})")) + ", " +
            obj("Buy",
                R"("Image": {}, "Button": {"onClick": [{"target": ")" +
                    card.substr(0, card.size() - 1) +
                    R"(:ItemController", "component": "ItemController", "method": "OnClick"}]})",
                obj("Price", "", obj("Amount", R"("Text": {})")) + ", " +
                    obj("Caption", R"("Text": {})")) +
            ", " + obj("Using", R"("Image": {"color": "#ffffff40"})") + ", " +
            obj("Slot0", R"("Text": {}, "Image": {"color": "#00000000"})",
                bar("Bar", card + "Slot0/Bar")) +
            ", " +
            obj("Slot1", R"("Text": {}, "Image": {"color": "#00000000"})",
                bar("Bar", card + "Slot1/Bar")));
    const std::string shop = "@/Shop/Panel/";
    // The category ranges include both ends and count ids, not records: 201 to 204 gives four
    // points in the indicator although 202 has no item. They have to stay in step with the ids in
    // kItems.
    return obj("Shop",
               R"("UiDialogPanel": {"panel": "./Panel"}, "EquipmentMenuController": {
                   "m_playerLevel": ")" +
                   shop + R"(Level:Text", "m_XpProgressBar": ")" + shop +
                   R"(Xp:ProgressBarController", "m_ItemIndexIndicator": ")" + shop +
                   R"(Points:ItemIndexIndicator", "m_PreviousItemButton": ")" + shop +
                   R"(Previous:Button", "m_NextItemButton": ")" + shop +
                   R"(Next:Button", "m_ItemController": ")" + shop + R"(Card:ItemController",
                   "m_BowCategory": {"name": "Bows", "fromId": 0, "toId": 4},
                   "m_ArrowCategory": {"name": "Arrows", "fromId": 100, "toId": 101},
                   "m_ItemCategory": {"name": "Items", "fromId": 201, "toId": 204}})",
               obj("Panel", "",
                   obj("Level", R"("Text": {})") + ", " + bar("Xp", shop + "Xp") + ", " +
                       obj("Previous", R"("Image": {}, "Button": {})") + ", " +
                       obj("Next", R"("Image": {}, "Button": {})") + ", " +
                       obj("Points", R"("ItemIndexIndicator": {"m_PointTemplate": "ShopPoint",
                           "m_SelectedColor": "#ff0000ff", "m_UnselectedColor": "#808080ff"})") +
                       ", " + cardObject));
}

// Adds to the menu types what this scene and its ad service need; RawImage is the component on the
// card's Picture object.
void registerShopTestTypes(eng::TypeRegistry& types) {
    registerMenusTestTypes(types);
    registerServicesTypes(types);
    types.add<eng::RawImage>("RawImage");
}

/// The managers (with the test catalogue), the message boxes and the shop, with the house ad
/// network answering on the frame after the load.
class ShopWorld {
public:
    // The defaults describe a player with no coins and no stars, with videos on offer. Tests name
    // just the fields they change, and designated initialisers must keep the order of declaration
    // here.
    struct Setup {
        int coins = 0;
        // Measured against an item's StarsMinToUnlock: 29 leaves Bow E locked, 30 opens it.
        int globalScore = 0;
        bool adsEnabled = true;
        bool automaticUse = false;
        /// More objects of the scene (a JSON list body, may be empty).
        std::string objects;
    };

    // Sets the world up in order: the ad service and the templates go in before the scene that
    // uses them is loaded, one step lets the ad network answer, and the purse and score are
    // written last. A test then picks an item with setId, so the card is drawn from those values.
    explicit ShopWorld(Setup setup) : u(registerShopTestTypes) {
        auto network = std::make_unique<platform::ads::HouseAdNetwork>(
            platform::ads::HouseAdNetwork::Config{.enabled = setup.adsEnabled, .seconds = 1});
        // Taken before the move below empties `network`. The service owns the network from then
        // on, so this pointer is good only as long as the world keeps the service.
        ads = network.get();
        u.world().addSubsystem(std::make_unique<AdsService>(std::move(network)));
        u.cw.tw.addTemplate("ShopPoint", obj("ShopPoint", R"("Image": {})"));
        // A row with just its title wired, which is enough for the grid test to read which items
        // were listed.
        u.cw.tw.addTemplate("ItemRow",
                            obj("ItemRow", R"("ItemController": {"m_Title": "./Title:Text"})",
                                obj("Title", R"("Text": {})")));
        // Replaces the inventory manager's item list and automatic use flag, so the tests depend
        // on kItems and not on the game's own catalogue.
        const std::string overrides = R"({"GameInventoryManager": {"automaticUseNewItemBought": )" +
                                      std::string(setup.automaticUse ? "true" : "false") +
                                      R"(, "items": )" + kItems + "}}";
        // The yes/no and OK boxes live under their own Canvas root, apart from the shop, which is
        // why box() looks there.
        const std::string boxes =
            obj("Canvas", R"("Canvas": {})",
                R"({"name": "Boxes", "components": {"DialogBoxManager": {
                    "yesNoDialogBox": "@/Canvas/YesNo:InfoDisplayController",
                    "okDialogBox": "@/Canvas/Ok:InfoDisplayController"}}}, )" +
                    panelObject("YesNo", "InfoDisplayController", R"("text": "./Panel:Text")") +
                    ", " + panelObject("Ok", "InfoDisplayController", R"("text": "./Panel:Text")"));
        u.cw.loadWithManagers(overrides, boxes + ", " + shopScene() +
                                             (setup.objects.empty() ? "" : ", " + setup.objects));
        u.step();  // the ad network's answers
        // Assigned to the fields directly instead of through AddCoins, so observers are not told
        // of this change.
        u.cw.game().coins = setup.coins;
        u.cw.game().globalScore = setup.globalScore;
    }

    UiWorld u;
    platform::ads::HouseAdNetwork* ads = nullptr;

    /// An object under the root `Shop` or `Canvas`, found also while inactive.
    eng::GameObject& node(const std::string& path) {
        // Only the root is looked up by name in the world; the rest of the path is followed
        // through the transforms. "Shop/Panel/Card" splits into "Shop" and "Panel/Card".
        const size_t slash = path.find('/');
        eng::GameObject& root = u.object(path.substr(0, slash));
        if (slash == std::string::npos) return root;
        eng::Transform* t = root.transform().find(path.substr(slash + 1));
        // A mistyped path ends the test with its name in the message instead of a null
        // dereference.
        if (!t) throw std::runtime_error("no object " + path);
        return t->gameObject();
    }
    // The reference returned is never null: a missing component throws, so callers can chain
    // straight into its fields.
    template <class T>
    T& get(const std::string& path) {
        T* c = node(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    ItemController& card() { return get<ItemController>("Shop/Panel/Card"); }
    EquipmentMenuController& menu() { return get<EquipmentMenuController>("Shop"); }
    GameInventoryManager& inventory() { return *registryManager<GameInventoryManager>(u.world()); }
    // Gives the manager's own record, so a test can read its state after a purchase or alter it.
    // The id must have a record in kItems, since the result is dereferenced unchecked; 202 does
    // not qualify.
    SimpleItem& item(int id) { return *inventory().getItemFromID(id); }
    // Reads the part's own flag and ignores its parents: Buy/Price can be active here while Buy is
    // hidden.
    bool active(const std::string& cardPart) {
        return node("Shop/Panel/Card/" + cardPart).activeSelf();
    }
    std::string text(const std::string& path) { return get<eng::Text>(path).text; }
    std::string cardText(const std::string& part) { return text("Shop/Panel/Card/" + part); }
    InfoDisplayController& box(const char* name) {
        return get<InfoDisplayController>(std::string("Canvas/") + name);
    }
    /// The box's text when it is open, else empty.
    std::string boxShowing(const char* name) {
        // The panel's flag decides, so text left behind in a closed box is not taken for a
        // message.
        return box(name).panel->activeSelf() ? box(name).text->text : "";
    }
    // Calls the listeners directly without a pointer event, so it works on a hidden button too, as
    // the row for the equipped bow needs. The 0.6 s of frames gives a box time to open before it
    // is read.
    void press() {
        get<eng::Button>("Shop/Panel/Card/Buy").onClick.invoke();
        u.run(0.6f);
    }
    bool buttonShown(const char* name) {
        return node(std::string("Shop/Panel/") + name).activeSelf();
    }
    // Each ShopPoint carries one Image and the Points object has none of its own, so the size of
    // this list is the number of points. Inactive ones are counted as well.
    std::vector<eng::Image*> points() {
        return node("Shop/Panel/Points").getComponentsInChildren<eng::Image>(true);
    }
};

// Builds a new ShopWorld for each row, so an item equipped by one press cannot affect the next
// row. The card is compared first as drawn by setId, then the button is pressed and the boxes, the
// item's flag and the purse are compared.
TEST(ShopCard, TheActionButtonFollowsTheItemsState) {
    struct Row {
        const char* what;
        int id, coins, globalScore;
        bool adsEnabled;
        bool buy, price, caption, equiped, locked;
        const char* shown;  // the price, the caption or the stars needed
        const char* yesNo;  // the question after a press, or ""
        const char* ok;     // the OK box after a press, or ""
        bool equipedAfter;  // the item's flag after the press
    };
    // Other obstacles are kept out of the way of the one under test. Bow E costs 10 with 100 coins
    // in hand, so only the stars lock it. The relic is affordable too, but its QuantityMax of 0 is
    // already met with none owned, so it is refused while its price still shows. Bow C costs 500
    // against 50 coins, and only the ads setting decides between the video question and the plain
    // refusal.
    const Row rows[] = {
        {"affordable", 1, 50, 0, true, true, true, false, false, false, "50",
         "Buy Bow B for 50 coins?", "", false},
        {"short, video offered", 2, 50, 0, true, true, true, false, false, false, "500",
         "Not enought coins to buy this item\nWatch a small video clip to earn 100 coins?", "",
         false},
        {"short, no video", 2, 50, 0, false, true, true, false, false, false, "500", "",
         "Not enought coins to buy this item", false},
        {"owned", 3, 0, 0, true, true, false, true, false, false, "Equip", "", "", true},
        {"equipped", 0, 0, 0, true, false, false, true, true, false, "", "", "", true},
        {"owned consumable", 203, 0, 0, true, true, false, true, false, false, "Equip", "", "",
         true},
        {"quantity max", 204, 100, 0, true, true, true, false, false, false, "10", "",
         "You already have this item", false},
        {"29 of 30 stars", 4, 100, 29, true, false, false, false, false, true, "30", "", "", false},
        {"30 of 30 stars", 4, 100, 30, true, true, true, false, false, false, "10",
         "Buy Bow E for 10 coins?", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ShopWorld s({.coins = r.coins, .globalScore = r.globalScore, .adsEnabled = r.adsEnabled});
        s.card().setId(r.id);
        EXPECT_EQ(s.cardText("Title"), s.item(r.id).Name);
        EXPECT_EQ(s.active("Buy"), r.buy);
        EXPECT_EQ(s.active("Lock"), r.locked);
        EXPECT_EQ(s.active("Stars"), r.locked);
        EXPECT_EQ(s.active("Equiped"), r.equiped);
        EXPECT_EQ(s.active("Using"), r.equiped);
        // Price and caption are children of Buy, and their own flags say nothing about what is
        // seen once Buy is hidden.
        if (r.buy) {
            EXPECT_EQ(s.active("Buy/Price"), r.price);
            EXPECT_EQ(s.active("Buy/Caption"), r.caption);
        }
        // Picks the one text the player can see. The equipped row has its caption set but no Buy
        // button, so it falls through to the empty string.
        const std::string shown = r.locked             ? s.cardText("Stars/Min")
                                  : r.price            ? s.cardText("Buy/Price/Amount")
                                  : r.caption && r.buy ? s.cardText("Buy/Caption")
                                                       : "";
        EXPECT_EQ(shown, r.shown);
        if (r.locked) continue;  // no button to press
        const int coins = s.u.cw.game().coins;
        s.press();
        EXPECT_EQ(s.boxShowing("YesNo"), r.yesNo);
        EXPECT_EQ(s.boxShowing("Ok"), r.ok);
        // Bow D and the potion are equipped by the press itself, with no box to answer.
        EXPECT_EQ(s.item(r.id).isEquiped, r.equipedAfter);
        EXPECT_EQ(s.u.cw.game().coins, coins) << "a press alone pays nothing";
    }
}

// Moves one card from item to item, so each step also shows that what the previous item left on
// display is cleared or replaced.
TEST(ShopCard, ShowsTheVisibleCharacteristicsAsBarsAndTheEquippedMarkOpaque) {
    ShopWorld s({});
    s.card().setId(1);
    EXPECT_TRUE(s.active("Slot0"));
    EXPECT_EQ(s.cardText("Slot0"), "Power");
    // The bar holds the raw value, 20 out of a valueMax of 40, not a fraction.
    EXPECT_EQ(s.get<ProgressBarController>("Shop/Panel/Card/Slot0/Bar").m_xp, 20);
    EXPECT_FALSE(s.active("Slot1")) << "a characteristic not to show";
    // Slot0 was switched on by Bow B, so this checks that it is switched off again, and the next
    // setId that it comes back.
    s.card().setId(101);
    EXPECT_FALSE(s.active("Slot0")) << "an item without characteristics";
    s.card().setId(0);
    EXPECT_TRUE(s.active("Slot0"));
    EXPECT_EQ(s.get<ProgressBarController>("Shop/Panel/Card/Slot0/Bar").m_xp, 10);
    // The scene gives this image the colour #ffffff40, about a quarter opaque, so full alpha can
    // only come from the card.
    EXPECT_FLOAT_EQ(s.get<eng::Image>("Shop/Panel/Card/Using").color.a, 1.0f);

    // Puts Bow B back on the card, so that the unknown id has a display to leave in place.
    s.card().setId(1);
    s.card().setId(202);  // no such item: the display stays, the card hears and does nothing
    EXPECT_EQ(s.cardText("Title"), "Bow B");
    // A card still registered under "1" would redraw with the new name on this notice, so the old
    // title proves that setId(202) dropped the registration.
    s.item(1).Name = "Renamed";
    s.inventory().NotifyObserver("1");
    EXPECT_EQ(s.cardText("Title"), "Bow B") << "the card no longer hears item 1";
    // 100 coins cover Bow B's price of 50, so a button still tied to it would open the buying
    // question.
    s.u.cw.game().coins = 100;
    s.press();
    EXPECT_EQ(s.boxShowing("YesNo"), "") << "the button does nothing";
}

TEST(ShopCard, YesBuysNoLeavesTheCoins) {
    struct Row {
        int id;
        bool answer, automaticUse;
        int coinsAfter, quantityAfter;
        bool equipedAfter;
        const char* ok;
    };
    // Every row starts with 60 coins: Bow B at 50 leaves 10, the ring at 40 leaves 20. A bought
    // bow is equipped only with automatic use on, whereas the ring is equipped at once even with
    // it off.
    const Row rows[] = {
        {1, false, false, 60, 0, false, ""},
        {1, true, false, 10, 1, false, "Congratulation you have bought Bow B !"},
        {1, true, true, 10, 1, true, "Congratulation you have bought Bow B !"},
        {201, true, false, 20, 1, true, "Congratulation you have bought Luck ring !"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "item " << r.id << " answer " << r.answer
                                          << " automatic " << r.automaticUse);
        ShopWorld s({.coins = 60, .automaticUse = r.automaticUse});
        // Read before the purchase, so the check below compares a change and does not depend on
        // the manager's starting luck.
        const float luck = registryManager<PlayerManager>(s.u.world())->luck;
        s.card().setId(r.id);
        s.press();
        // Stops here if no question opened, since answering a closed box would make the later
        // checks meaningless.
        ASSERT_NE(s.boxShowing("YesNo"), "");
        if (r.answer)
            s.box("YesNo").Validate();
        else
            s.box("YesNo").Cancel();
        // Time for the question to close and, after a yes, for the OK box to open.
        s.u.run(0.6f);
        EXPECT_EQ(s.u.cw.game().coins, r.coinsAfter);
        EXPECT_EQ(s.item(r.id).Quantity, r.quantityAfter);
        EXPECT_EQ(s.item(r.id).isEquiped, r.equipedAfter);
        EXPECT_EQ(s.boxShowing("Ok"), r.ok);
        EXPECT_EQ(s.active("Buy"), !r.equipedAfter) << "the card follows the item";
        // An equipped item has no Buy button to look into. Otherwise a refused purchase still
        // shows the price, and an owned bow shows the Equip caption in its place.
        if (!r.equipedAfter) {
            EXPECT_EQ(s.active("Buy/Price"), r.quantityAfter == 0);
        }
        // The ring's luckIncrement of 20, on a scale of 100, adds 0.2; the bows leave luck alone.
        const float expectedLuck = r.id == 201 && r.answer ? luck + 0.2f : luck;
        EXPECT_FLOAT_EQ(registryManager<PlayerManager>(s.u.world())->luck, expectedLuck);
        if (r.automaticUse) {
            EXPECT_FALSE(s.item(0).isEquiped) << "the old bow leaves its slot";
        }
    }
}

// Goes through the video offer twice with Bow C at 500 coins, once watched to the end and once
// closed early, so the purse shows which of the two is paid.
TEST(ShopCard, YesToTheVideoPaysOnlyAWatchedVideoAndBuysNothing) {
    ShopWorld s({.coins = 50});
    s.card().setId(2);
    s.press();
    s.box("YesNo").Validate();
    s.u.step();
    ASSERT_TRUE(s.ads->shown().has_value()) << "the video is on screen";
    EXPECT_TRUE(s.ads->shown()->rewarded);
    EXPECT_EQ(s.u.cw.game().coins, 50);
    // The test network's videos last 1 s, so this runs past the end and the reward.
    s.u.run(1.5f);
    EXPECT_FALSE(s.ads->shown().has_value());
    // 50 plus the 100 earned makes 150, still short of 500, and the yes was to the video, so no
    // bow is bought.
    EXPECT_EQ(s.u.cw.game().coins, 150);
    EXPECT_EQ(s.item(2).Quantity, 0);

    s.press();  // now short of 350: asked again; a skipped video pays nothing
    s.box("YesNo").Validate();
    s.u.step();
    ASSERT_TRUE(s.ads->shown().has_value());
    // Closed one step after it appeared, well before its 1 s is up. The wait that follows is
    // longer than a whole video, so a late payment would be caught too.
    s.ads->close();
    s.u.run(1.5f);
    EXPECT_EQ(s.u.cw.game().coins, 150);
}

TEST(ShopCard, FillsTheRowsOfAnItemGrid) {
    // The grid fills itself during the load and the first step; the test calls nothing on it. Its
    // range of 200 to 204 covers two ids without a record, 200 and 202, which give no row.
    ShopWorld s({.objects = R"({"name": "Grid", "components": {"ItemsMenuFillUp": {
        "ViewportContent": "@/Grid", "itemTemplate": "ItemRow", "type": "ITEM",
        "categorie": {"fromId": 200, "toId": 204}}}})"});
    std::vector<std::string> titles;
    for (ItemController* row : s.u.object("Grid").getComponentsInChildren<ItemController>(true))
        titles.push_back(row->m_Title->text);
    EXPECT_EQ(titles, (std::vector<std::string>{"Luck ring", "Potion", "Relic"}));
}

// Two delays matter here. Loading a category changes the card at once and the points 0.1 s later;
// NextItem changes the buttons at once and the card 0.1 s later. Checks made before a run look at
// the first half, and 0.12 s is just enough to see the second.
TEST(ShopMenu, OpensOnTheBowsAndEachCategoryShowsItsOwnItems) {
    ShopWorld s({});
    s.menu().OpenMenu();
    EXPECT_EQ(s.cardText("Title"), "Bow A");
    EXPECT_EQ(s.text("Shop/Panel/Level"), "Lvl: 1");
    EXPECT_FALSE(s.buttonShown("Previous"));
    EXPECT_TRUE(s.buttonShown("Next"));
    EXPECT_TRUE(s.points().empty()) << "the points come 0.1 s later";
    s.u.run(0.12f);
    EXPECT_EQ(s.points().size(), 5u);

    s.menu().LoadArrowsMenu();
    EXPECT_EQ(s.cardText("Title"), "Arrow A");
    s.u.run(0.12f);  // the arrows' points
    s.menu().NextItem();
    EXPECT_FALSE(s.buttonShown("Next")) << "101 is the last arrow";
    EXPECT_TRUE(s.buttonShown("Previous"));
    EXPECT_EQ(s.cardText("Title"), "Arrow A") << "the card changes 0.1 s after the press";
    s.u.run(0.12f);
    EXPECT_EQ(s.cardText("Title"), "Arrow B");
    // Fetched again because the five points of the bows have given way to two, for ids 100 and
    // 101.
    auto points = s.points();
    ASSERT_EQ(points.size(), 2u);
    // Green tells the indicator's two colours apart: #808080 has it equal to red, #ff0000 has
    // none.
    EXPECT_FLOAT_EQ(points[0]->color.r, points[0]->color.g) << "point 0 back to grey";
    EXPECT_FLOAT_EQ(points[1]->color.g, 0.0f) << "point 1 highlighted red";
    s.menu().PreviousItem();
    EXPECT_FALSE(s.buttonShown("Previous"));
    EXPECT_TRUE(s.buttonShown("Next"));

    // No frame runs between the two loads, so both delayed updates fall into the same wait. Points
    // from the items would number 4, not 5, and a card change still due from PreviousItem would
    // leave Arrow A as the title.
    s.menu().LoadItemsMenu();
    s.menu().LoadBowsMenu();  // within 0.1 s: the later press's points stay
    s.u.run(0.12f);
    EXPECT_EQ(s.cardText("Title"), "Bow A");
    EXPECT_EQ(s.points().size(), 5u);
    EXPECT_EQ(s.menu().m_currentCategory.name, "Bows");

    s.menu().LoadItemsMenu();
    EXPECT_EQ(s.cardText("Title"), "Luck ring");
    s.u.run(0.12f);
    // Four points for ids 201 to 204, although the grid above lists three items: the gap at 202
    // keeps its point.
    EXPECT_EQ(s.points().size(), 4u);
}

}  // namespace
}  // namespace fm::test
