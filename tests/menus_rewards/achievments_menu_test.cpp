// The achievements list: claims in any order, the badge, rows moving down with their check
// mark, progress texts and the one-time pointer.
#include "rewards_world.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "menus/AchievmentHighlightController.h"
#include "menus/AchievmentsMenuController.h"
#include "ui/OnMenuClick.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Two claimable rewards, one in progress, one hidden but unlocked.
const std::string kAchievments = R"({"AchievmentManager": {"Achievments": [
    {"Id": "Hit10", "Name": "First hits", "MaxIncrement": 10, "RewardType": "COINS",
     "rewardAmount": 50, "isUnlock": true, "Increments": 10},
    {"Id": "Stars", "Name": "Stars", "Type": "INCREMENTAL", "MaxIncrement": 9, "Increments": 7,
     "RewardType": "COINS", "rewardAmount": 20},
    {"Id": "Points", "Name": "Points", "MaxIncrement": 1, "RewardType": "POINTS",
     "rewardAmount": 30, "isUnlock": true, "Increments": 1},
    {"Id": "Secret", "Name": "Secret", "MaxIncrement": 1, "isVisible": false, "isUnlock": true}
]}})";

// Template for one list row. The child names and their order of nesting matter, because both the
// menu and the tests reach the parts by path, such as "Reward/RewardButton". The minHeight of 80
// is what makes three rows fit the window in the highlight test.
const char* const kRow = R"({"name": "Row", "components": {"RectTransform": {}, "Image": {},
    "LayoutElement": {"minHeight": 80}}, "children": [
    {"name": "Image", "components": {"RectTransform": {}, "Image": {}}},
    {"name": "Title", "components": {"RectTransform": {}, "Text": {}}},
    {"name": "Description", "components": {"RectTransform": {}, "Text": {}}},
    {"name": "Reward", "components": {"RectTransform": {}}, "children": [
        {"name": "Text", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "Image", "components": {"RectTransform": {}, "Image": {}}},
        {"name": "RewardButton", "components": {"RectTransform": {}, "Image": {}, "Button": {},
            "OnMenuClick": {}}}]},
    {"name": "Obstruction", "components": {"RectTransform": {}}},
    {"name": "ProgressionBack", "components": {"RectTransform": {}}, "children": [
        {"name": "Progression", "components": {"RectTransform": {}, "Image": {}}}]},
    {"name": "Highlight", "components": {"RectTransform": {}, "AchievmentHighlightController": {
        "hightLightEffect": "./Glow"}}, "children": [
        {"name": "Glow", "components": {"RectTransform": {}}}]},
    {"name": "Checked", "components": {"RectTransform": {}}}]})";

// The window height of 240 and the two colours are read back by the tests below: grey for a locked
// row, yellow for one that can be claimed. The unlock indicator is the Number text, while showing
// and hiding is checked on its parent, Badge.
const char* const kMenu = R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}},
  "children": [
    {"name": "Achievments", "components": {"RectTransform": {}, "AchievmentsMenuController": {
        "panel": "./Window", "itemTemplate": "AchRow", "ViewportContent": "./Window/Content",
        "titleText": "@/Canvas/Title:Text", "unlockIndicator": "@/Canvas/Badge/Number:Text",
        "firstUnlockIndicator": "@/Canvas/Pointer",
        "normalColor": [0.5, 0.5, 0.5, 1], "highlightedColor": [1, 1, 0, 1]}},
     "children": [
        {"name": "Window", "components": {"RectTransform": {"sizeDelta": [300, 240]}}, "children": [
            {"name": "Content", "components": {"RectTransform": {}, "VerticalLayoutGroup": {}}}]}]},
    {"name": "Title", "components": {"RectTransform": {}, "Text": {}}},
    {"name": "Badge", "components": {"RectTransform": {}}, "children": [
        {"name": "Number", "components": {"RectTransform": {}, "Text": {}}}]},
    {"name": "Pointer", "components": {"RectTransform": {}}}]})";

// A loaded menu with its rows already built. Most checks work without OpenMenu, since the rows
// exist as soon as load has returned.
struct MenuWorld {
    RewardsWorld rw;
    AchievmentsMenuController* menu = nullptr;
    MenuWorld() {
        // The template has to be known before load, because the menu refers to it by the name
        // "AchRow" and builds its rows while the scene starts.
        rw.u.cw.tw.addTemplate("AchRow", kRow);
        rw.load(kAchievments, kMenu);
        menu = &rw.u.get<AchievmentsMenuController>("Canvas/Achievments");
    }
    eng::GameObject& row(const std::string& id) {
        // Rows are named "Ach." plus the achievement's id. The lookup is made afresh on each call
        // and throws if the row does not exist, so no test holds on to a row that has moved.
        return rw.at("Canvas/Achievments/Window/Content/Ach." + id);
    }
    /// The row ids in list order.
    std::vector<std::string> order() {
        // Sibling order under Content is the order of the list. Inactive children are counted too,
        // which is why the hidden "Secret" row turns up in the expected orders.
        eng::Transform& content = rw.at("Canvas/Achievments/Window/Content").transform();
        std::vector<std::string> ids;
        for (int i = 0; i < content.childCount(); ++i)
            ids.push_back(content.child(i)->gameObject().name().substr(4));
        // Each name has lost its first four characters, the "Ach." prefix, so "Ach.Hit10" is
        // returned as "Hit10".
        return ids;
    }
    std::string badge() { return rw.u.get<eng::Text>("Canvas/Badge/Number").text; }
    // Reads the holder's own flag. When nothing is left to claim the whole holder is hidden, and
    // the number inside it is then not looked at.
    bool badgeShown() { return rw.at("Canvas/Badge").activeSelf(); }
    /// A click on the row's reward button, through its OnMenuClick.
    void claim(const std::string& id) {
        // Calls the handler directly and so passes by the Button's interactable flag. That lets a
        // test claim a locked row, or the same row twice, which a real click could not be relied
        // on to do.
        row(id)
            .transform()
            .find("Reward/RewardButton")
            ->gameObject()
            .getComponent<OnMenuClick>()
            ->OnClick();
    }
    bool checked(const std::string& id) {
        return row(id).transform().find("Checked")->gameObject().activeSelf();
    }
    bool buttonShown(const std::string& id) {
        return row(id).transform().find("Reward/RewardButton")->gameObject().activeSelf();
    }
};

TEST(AchievmentsMenu, ClaimsInAnyOrderPayOnceAndCountDownTheBadge) {
    // One sequence of claims and the state expected after the last of them.
    struct Row {
        std::vector<std::string> claims;
        int coins;
        int score;
        std::string badge;  // empty: the badge holder is hidden
        std::vector<std::string> order;
    };
    // A claimed row goes to the end, so the order of claims shows in the list. With Points and
    // then Hit10, the list goes from Hit10, Stars, Points, Secret to Hit10, Stars, Secret, Points
    // and then to Stars, Secret, Points, Hit10. The badge starts at 2 for Hit10 and Points; Secret
    // is unlocked but hidden and does not count.
    const Row rows[] = {
        {{}, 0, 0, "2", {"Hit10", "Stars", "Points", "Secret"}},
        {{"Hit10"}, 50, 0, "1", {"Stars", "Points", "Secret", "Hit10"}},
        {{"Points", "Hit10"}, 50, 30, "", {"Stars", "Secret", "Points", "Hit10"}},
        {{"Hit10", "Points"}, 50, 30, "", {"Stars", "Secret", "Hit10", "Points"}},
        {{"Hit10", "Hit10"}, 50, 0, "1", {"Stars", "Points", "Secret", "Hit10"}},  // paid once
        // Locked: its button is not interactive; a call all the same pays nothing.
        {{"Stars"}, 0, 0, "2", {"Hit10", "Points", "Secret", "Stars"}},
    };
    for (const Row& r : rows) {
        // A new world for each case, so that neither payments nor moved rows carry over to the
        // next one.
        MenuWorld m;
        // The score is compared as a difference from this starting value, while coins are compared
        // as a total, as they start at 0.
        const int score = m.rw.u.cw.game().globalScore;
        for (const std::string& id : r.claims)
            m.claim(id);
        EXPECT_EQ(m.rw.coins(), r.coins) << r.claims.size();
        EXPECT_EQ(m.rw.u.cw.game().globalScore - score, r.score) << r.claims.size();
        EXPECT_EQ(m.badgeShown(), !r.badge.empty()) << r.claims.size();
        if (!r.badge.empty()) {
            EXPECT_EQ(m.badge(), r.badge);
        }
        EXPECT_EQ(m.order(), r.order) << r.claims.size();
        // Three of the four are unlocked: Hit10, Points and the hidden Secret. Claiming does not
        // change this count, so the title is the same in every case.
        EXPECT_EQ(m.rw.u.get<eng::Text>("Canvas/Title").text, "Achievments (3/4)");
    }
}

// The claim is made before the menu is opened, and the check mark and last place must survive the
// opening. Points stays unclaimed as the counterpart: button shown, no check mark.
TEST(AchievmentsMenu, AClaimedRowShowsItsCheckMarkWithoutButtonAtTheEndEvenAfterReopening) {
    MenuWorld m;
    m.claim("Hit10");
    EXPECT_TRUE(m.checked("Hit10"));
    EXPECT_FALSE(m.buttonShown("Hit10"));
    EXPECT_FALSE(m.row("Hit10").transform().find("Highlight")->gameObject().activeSelf());
    EXPECT_FALSE(m.checked("Points"));
    EXPECT_TRUE(m.buttonShown("Points"));
    m.menu->OpenMenu();
    // Gives the opened menu time to settle before the row is looked up again.
    m.rw.u.run(1);
    EXPECT_EQ(m.order().back(), "Hit10");
    EXPECT_TRUE(m.checked("Hit10"));
}

TEST(AchievmentsMenu, RowsShowProgressRewardAndLockState) {
    MenuWorld m;
    m.menu->OpenMenu();
    m.rw.u.run(1);
    // Reaches one part of a row by its path inside the template. The path must exist, as the
    // result of find is used without a check.
    auto part = [&](const std::string& id, const char* path) -> eng::GameObject& {
        return m.row(id).transform().find(path)->gameObject();
    };
    // 7 of 9 is 77.7 percent, and the fraction is cut, not rounded up to 78.
    EXPECT_EQ(part("Stars", "Description").getComponent<eng::Text>()->text, "77 %");
    EXPECT_TRUE(part("Stars", "ProgressionBack").activeSelf());
    EXPECT_TRUE(part("Stars", "Obstruction").activeSelf());
    EXPECT_FALSE(part("Stars", "Reward/RewardButton").getComponent<eng::Button>()->interactable);
    // The row's own image takes normalColor from the scene while the achievement is locked, and
    // highlightedColor once its reward can be claimed.
    EXPECT_EQ(m.row("Stars").getComponent<eng::Image>()->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    // An unlocked row has no progress left to show, so its text is empty and its bar is hidden.
    EXPECT_EQ(part("Hit10", "Description").getComponent<eng::Text>()->text, "");
    EXPECT_FALSE(part("Hit10", "ProgressionBack").activeSelf());
    EXPECT_FALSE(part("Hit10", "Obstruction").activeSelf());
    EXPECT_TRUE(part("Hit10", "Reward/RewardButton").getComponent<eng::Button>()->interactable);
    EXPECT_EQ(m.row("Hit10").getComponent<eng::Image>()->color, (eng::Color{1, 1, 0, 1}));
    EXPECT_EQ(part("Points", "Reward/Text").getComponent<eng::Text>()->text, "30");
    EXPECT_FALSE(m.row("Secret").activeSelf());
    // Counts the visible achievements only. Secret has a row under Content, but it is inactive and
    // left out.
    EXPECT_EQ(m.menu->ObjectsCount, 3);

    // The last pair has a maximum of 0 and must give "0 %" and not divide by it. 1 of 3 gives
    // 33.3, cut to "33 %".
    const struct {
        int inc, max;
        const char* text;
    } progress[] = {{7, 9, "77 %"}, {9, 9, "100 %"}, {0, 9, "0 %"}, {1, 3, "33 %"}, {1, 0, "0 %"}};
    for (const auto& p : progress)
        EXPECT_EQ(AchievmentsMenuController::progressText(p.inc, p.max), p.text) << p.inc;
}

// The pointer is up from the start, since rewards are waiting, and the first OpenMenu retires it.
TEST(AchievmentsMenu, ThePointerShowsUntilTheFirstOpeningThenNeverAgain) {
    MenuWorld m;
    eng::GameObject& pointer = m.rw.at("Canvas/Pointer");
    EXPECT_TRUE(pointer.activeSelf());
    m.menu->OpenMenu();
    EXPECT_FALSE(pointer.activeSelf());
    // The flag is kept by the achievement manager and not by the menu itself.
    EXPECT_TRUE(m.rw.achievments().haveShownFirstUnlockMessage);
    m.claim("Hit10");  // the badge is recounted; the pointer stays retired
    EXPECT_FALSE(pointer.activeSelf());
    // Points is still unclaimed, so the badge stays up with 1 while the pointer remains hidden.
    EXPECT_TRUE(m.badgeShown());
}

TEST(AchievmentsMenu, TheHighlightGlowsOnlyInsideTheVisibleWindow) {
    MenuWorld m;
    // 240 high window, rows of 80 with no spacing: three rows fit; three visible achievements.
    auto& h = *m.row("Points")
                   .transform()
                   .find("Highlight")
                   ->gameObject()
                   .getComponent<AchievmentHighlightController>();
    // Positions count from 0: Hit10 is 0, Stars 1 and Points 2, the last of the visible ones.
    EXPECT_EQ(h.achievmentId, 2);
    // The window height of 240 divided by the row height of 80.
    EXPECT_FLOAT_EQ(h.achievmentsInViewportCount, 3);
    EXPECT_FLOAT_EQ(h.totalAchievments, 3);
    eng::GameObject& glow = m.row("Points").transform().find("Highlight/Glow")->gameObject();
    // Lit for 0 < scrollY < 1/3.
    const struct {
        float scrollY;
        bool lit;
    } rows[] = {{0.0f, false}, {0.1f, true}, {0.3f, true}, {0.34f, false}, {1.0f, false}};
    // The scroll position is passed in by hand, so no layout or scrolling has to happen. 0.3 and
    // 0.34 lie on either side of the limit of one third, and 0 itself is already outside.
    for (const auto& r : rows) {
        h.CheckVisibility(r.scrollY);
        EXPECT_EQ(glow.activeSelf(), r.lit) << r.scrollY;
    }
    // 0.1 lit the glow in the table above, so here the count of 0 alone must keep it dark.
    h.achievmentsInViewportCount = 0;  // a window that fits no row
    h.CheckVisibility(0.1f);
    EXPECT_FALSE(glow.activeSelf());
}

}  // namespace
}  // namespace fm::test
