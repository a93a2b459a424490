// The level selection menu: paging and its eased slide, stage stars, locked and coming-soon
// pages, the level rows and what a tap on one does.
#include "core/ScenesManager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "menus/ItemsMenuFillUp.h"
#include "menus/LevelItemController.h"
#include "menus/PlayMenuController.h"
#include "menus_world.h"
#include "ui/InfoDisplayController.h"
#include "ui/UiDialogPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>

namespace fm::test {
namespace {

// Loads the three-stage menu afresh for each test, since gtest builds a new fixture every time.
// Scores and unlocks changed by one test therefore do not reach the next.
class LevelMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The row template is registered before the load because the stage pages in the scene name
        // it as their itemTemplate.
        addLevelRowTemplate(u);
        u.cw.loadWithManagers(levelRegistry(), levelMenuScene());
    }
    PlayMenuController& menu() { return u.get<PlayMenuController>("Canvas/PlayMenu"); }
    UiDialogPanel& panel() { return u.get<UiDialogPanel>("Canvas/PlayMenu"); }
    ScenesManager& scenes() { return *u.cw.refs().scenesManager; }
    /// A part of the menu's panel, shown or not.
    eng::GameObject& part(const std::string& path) {
        // Paths start below the menu's Panel, for example Stage0/Grid. A wrong path throws with
        // its name, which gtest reports as a failure, instead of going on with a null pointer.
        eng::Transform* t = u.object("Canvas/PlayMenu").transform().find("Panel/" + path);
        if (!t) throw std::runtime_error("no part " + path);
        return t->gameObject();
    }
    float pageX(int k) {
        return part("Stage" + std::to_string(k))
            .getComponent<eng::RectTransform>()
            ->anchoredPosition.x;
    }
    std::string text(const std::string& path) { return part(path).getComponent<eng::Text>()->text; }
    bool shown(const std::string& path) { return part(path).activeSelf(); }
    bool buttonShown(const char* name) { return shown(name); }
    // Counts the grid's children from 0, so row(0) is level 1 and row(4) is level 5, the first
    // locked one.
    eng::GameObject& row(int index) {
        return part("Stage0/Grid").transform().child(index)->gameObject();
    }
    // Goes through the dialog panel, as opposed to the tests that call the menu's own OpenMenu,
    // and runs 0.6 s so that the first page's slide of about half a second is over.
    void open() {
        panel().OpenMenu();
        u.run(0.6f);
    }
    /// Frames until the running slide ends, with the two pages' places after each frame.
    int runSlide(int entering, int leaving, std::vector<float>& in, std::vector<float>& out) {
        int frames = 0;
        while (menu().isSliding() && frames < 200) {
            u.step();
            ++frames;
            in.push_back(pageX(entering));
            out.push_back(pageX(leaving));
        }
        return frames;
    }

    UiWorld u{registerMenusTestTypes};
};

// The 800 is the x of the scene's Right place, where all three pages wait until the menu opens.
TEST_F(LevelMenu, PagesStartOffScreenRightAndOpeningShowsTheFirstStage) {
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(pageX(k), 800) << "page " << k;
    EXPECT_FALSE(buttonShown("Previous"));

    open();
    EXPECT_FLOAT_EQ(pageX(0), 0) << "the first page's place is the on-screen place";
    EXPECT_TRUE(buttonShown("Next"));
    EXPECT_FALSE(buttonShown("Previous"));
    EXPECT_EQ(text("Title"), "Forest:");
}

TEST_F(LevelMenu, PagingSlidesWithAnEaseAndEndsAtThePagesPlace) {
    open();
    std::vector<float> in, out;
    menu().NextStage();
    EXPECT_EQ(menu().currentStage, 1);
    EXPECT_EQ(menu().previousStage, 0);
    const int frames = runSlide(1, 0, in, out);
    // Speed 2 means the slide takes 1/2 s. At 24 to 28 frames, that is a step of roughly 0.02 s,
    // so another step length would need other bounds.
    EXPECT_GE(frames, 24) << "about half a second at speed 2";
    EXPECT_LE(frames, 28);
    EXPECT_FLOAT_EQ(in.back(), 0) << "the new page ends exactly in place";
    EXPECT_FLOAT_EQ(out.back(), -800) << "paging forward, the old page leaves on the left";
    std::vector<float> steps;
    // The page comes in from 800 down to 0, so the previous place minus the present one is a
    // positive step. The list of steps is one shorter than the list of places.
    for (std::size_t i = 1; i < in.size(); ++i) {
        EXPECT_LE(in[i], in[i - 1]) << "the page only moves towards its place";
        steps.push_back(in[i - 1] - in[i]);
    }
    const float widest = *std::max_element(steps.begin(), steps.end());
    EXPECT_LT(steps.front(), widest / 3) << "eases in";
    // This is the last step but one. The last step covers whatever remains to the exact end place,
    // so the easing is read from the one before it.
    EXPECT_LT(steps[steps.size() - 2], widest / 3) << "eases out";
    EXPECT_EQ(text("Title"), "Mine:") << "the texts follow once the slide ends";

    // Without the clearing, in.front() below would still be the first sample of the forward slide.
    in.clear();
    out.clear();
    menu().PreviousStage();
    runSlide(0, 1, in, out);
    EXPECT_FLOAT_EQ(in.back(), 0);
    EXPECT_FLOAT_EQ(out.back(), 800) << "paging back, the old page leaves on the right";
    // The first sample is taken after one frame, when the page has already left -800 a little,
    // hence a range instead of an exact value.
    EXPECT_GT(in.front(), -800) << "and the new page enters from the left";
    EXPECT_LT(in.front(), -700);
}

TEST_F(LevelMenu, PagingIsClampedAtBothEndsWithTheButtonsFollowing) {
    open();
    menu().PreviousStage();
    EXPECT_EQ(menu().currentStage, 0);
    EXPECT_FALSE(menu().isSliding()) << "nothing before the first stage";

    menu().NextStage();
    EXPECT_TRUE(buttonShown("Previous"));
    EXPECT_TRUE(buttonShown("Next"));
    // Comes while the first slide is still running: the stage index and the buttons change at the
    // call, without waiting for the page to arrive.
    menu().NextStage();
    EXPECT_EQ(menu().currentStage, 2);
    EXPECT_FALSE(buttonShown("Next")) << "hidden on the last stage";
    // Lets the running slide end first, so that isSliding() being false below can only mean that
    // the extra NextStage started nothing.
    u.run(0.6f);
    menu().NextStage();
    EXPECT_EQ(menu().currentStage, 2);
    EXPECT_FALSE(menu().isSliding()) << "nothing after the last stage";

    menu().PreviousStage();
    menu().PreviousStage();
    EXPECT_EQ(menu().currentStage, 0);
    EXPECT_FALSE(buttonShown("Previous"));
    EXPECT_TRUE(buttonShown("Next"));
}

// Stops 0.1 s into a half-second slide from page 0 to page 1 and pages on to 2. No frame runs
// between the second NextStage and the first checks, so they see the places set by the call
// itself: 0, -800 and 800.
TEST_F(LevelMenu, PagingDuringASlideSnapsItsPagesAndStartsTheNextAtOnce) {
    open();
    menu().NextStage();
    u.run(0.1f);
    ASSERT_TRUE(menu().isSliding());
    ASSERT_GT(pageX(1), 0) << "page 1 still on its way";
    menu().NextStage();
    EXPECT_FLOAT_EQ(pageX(1), 0) << "the interrupted page is snapped in place, then leaves";
    EXPECT_FLOAT_EQ(pageX(0), -800) << "the page it replaced is snapped off-screen";
    EXPECT_FLOAT_EQ(pageX(2), 800) << "the new slide has begun from the right";
    std::vector<float> in, out;
    runSlide(2, 1, in, out);
    EXPECT_FLOAT_EQ(pageX(2), 0);
    EXPECT_FLOAT_EQ(pageX(1), -800);
}

// Closes from stage 1, not 0, so that both the page sent off and the return to the first stage can
// be seen. Page 1 goes to the right although paging forward would have sent it left.
TEST_F(LevelMenu, ClosingSendsThePageRightAndTheMenuReopensOnTheFirstStage) {
    open();
    menu().NextStage();
    u.run(0.6f);
    panel().CloseMenu();
    u.run(0.8f);
    EXPECT_FLOAT_EQ(pageX(1), 800);
    EXPECT_EQ(menu().currentStage, 0);
    EXPECT_EQ(menu().previousStage, 0);
    open();
    EXPECT_FLOAT_EQ(pageX(0), 0);
    EXPECT_FALSE(buttonShown("Previous"));
    EXPECT_EQ(text("Title"), "Forest:");
}

// Stage 0 earns 3 + 2 + 1 + 0 = 6 of 8 * 3 = 24. Stage 1 covers ids 11 to 18, of which 11 and 12
// exist, giving 2 + 0 = 2 of 6.
TEST_F(LevelMenu, StageStarsCountThreePerExistingLevelAndTheScoresEarned) {
    struct Case {
        int stage;
        const char *current, *total;
    };
    // Stage 0 covers ids 1..10 of which 8 exist; stage 2 covers ids no level has.
    const Case cases[] = {{0, "6", "24"}, {1, "2", "6"}, {2, "0", "0"}};
    for (const Case& c : cases) {
        // Closing and opening puts the menu back on stage 0, so paging c.stage times from there
        // lands on the stage under test whatever the previous case left.
        menu().CloseMenu();
        menu().OpenMenu();
        for (int k = 0; k < c.stage; ++k)
            menu().NextStage();
        u.run(0.6f);
        EXPECT_EQ(text("Current"), c.current) << "stage " << c.stage;
        EXPECT_EQ(text("Total"), c.total) << "stage " << c.stage;
    }
    // Level 4 had a score of 0, so the sum for stage 0 rises from 6 to 6 + 3 = 9. The text is read
    // with no frame in between, so opening alone must refresh it.
    scenes().SetLevelScore(4, 3);
    menu().CloseMenu();
    menu().OpenMenu();
    EXPECT_EQ(text("Current"), "9") << "a new best score counts at the next opening";
}

TEST_F(LevelMenu, LockedAndComingSoonPagesHideTheirGrid) {
    struct Case {
        const char* name;
        int stage, globalScore;
        bool lock, soon, grid;
    };
    // Exactly one of lock, soon and grid is true in each case. The Mine stage needs 5 stars, so 4
    // locks it and 5 opens it. Castle needs 40, yet 100 stars still show the coming-soon panel, so
    // being unlockable is decided before the score counts.
    const Case cases[] = {
        {"first stage, no stars", 0, 0, false, false, true},
        {"below the threshold", 1, 4, true, false, false},
        {"threshold equals the score", 1, 5, false, false, true},
        {"not unlockable, whatever the score", 2, 100, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the menu opens and pages, so the panels are worked out from this case's
        // score.
        u.cw.game().globalScore = c.globalScore;
        menu().CloseMenu();
        menu().OpenMenu();
        for (int k = 0; k < c.stage; ++k)
            menu().NextStage();
        const std::string page = "Stage" + std::to_string(c.stage) + "/";
        EXPECT_EQ(shown(page + "Lock"), c.lock);
        EXPECT_EQ(shown(page + "Soon"), c.soon);
        EXPECT_EQ(shown(page + "Grid"), c.grid);
    }
    EXPECT_EQ(text("Stage1/Lock"), "5") << "the lock shows the stage's threshold";
    EXPECT_EQ(text("Stage2/Lock"), "40");
}

TEST_F(LevelMenu, RowsShowTheLevelsNameAndStarsOrALock) {
    eng::Transform& grid = part("Stage0/Grid").transform();
    ASSERT_EQ(grid.childCount(), 8) << "ids 9 and 10 have no level and leave no gap";
    struct Case {
        int index;
        const char* name;
        std::array<bool, 3> stars;
        bool locked;
    };
    // The index is the row's place in the grid, and stars[s] belongs to the object named Star(s +
    // 1). A score of 2 therefore lights the first two flags.
    const Case cases[] = {
        {0, "Level 1", {true, true, true}, false},   {1, "Level 2", {true, true, false}, false},
        {2, "Level 3", {true, false, false}, false}, {3, "Level 4", {false, false, false}, false},
        {4, "Level 5", {false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& r = row(c.index);
        EXPECT_EQ(r.transform().localScale(), eng::Vec3(1, 1, 1));
        auto* text = r.transform().find("Name")->gameObject().getComponent<eng::Text>();
        EXPECT_EQ(text->text, c.name);
        EXPECT_EQ(text->gameObject().activeSelf(), !c.locked);
        EXPECT_EQ(r.transform().find("Lock")->gameObject().activeSelf(), c.locked);
        EXPECT_EQ(r.transform().find("Stars")->gameObject().activeSelf(), !c.locked);
        // A locked row hides the whole Stars parent, so the flags of the single stars say nothing
        // there.
        if (c.locked) continue;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(
                r.transform().find("Stars/Star" + std::to_string(s + 1))->gameObject().activeSelf(),
                c.stars[static_cast<std::size_t>(s)])
                << "star " << s + 1;
    }
}

TEST_F(LevelMenu, ARowFollowsItsLevelsUnlockAndNewScore) {
    eng::GameObject& r = row(4);
    scenes().UnlockLevel(5);
    EXPECT_FALSE(r.transform().find("Lock")->gameObject().activeSelf());
    EXPECT_TRUE(r.transform().find("Stars")->gameObject().activeSelf());
    // Index 4 holds id 5 because the registry lists ids 1 to 8 without a gap. Writing the field
    // directly tells the row nothing, so the call below supplies the notice.
    scenes().levels[4].Score = 2;
    scenes().UnlockLevel(5);  // any notice under its id refreshes it
    EXPECT_TRUE(r.transform().find("Stars/Star2")->gameObject().activeSelf());
    EXPECT_FALSE(r.transform().find("Stars/Star3")->gameObject().activeSelf());
}

// Level 5 sits in row 4. The button's onClick is invoked directly, and the 0.6 s give the box time
// to open before its panel is read.
TEST_F(LevelMenu, TappingALockedRowExplainsInTheOkBoxAndLoadsNothing) {
    row(4).getComponent<eng::Button>()->onClick.invoke();
    u.run(0.6f);
    auto& ok = u.get<InfoDisplayController>("Canvas/Ok");
    EXPECT_TRUE(ok.panel->activeSelf());
    EXPECT_EQ(ok.text->text, "Complete the previous level first");
    EXPECT_FALSE(scenes().isLoading);
    EXPECT_TRUE(scenes().levelToLoad.empty());
}

// The request is visible at once, without a frame. It carries the level's SceneName, Level_2, not
// the displayed name, Level 2.
TEST_F(LevelMenu, TappingAnUnlockedRowAsksForThatLevelsLoad) {
    row(1).getComponent<eng::Button>()->onClick.invoke();
    EXPECT_TRUE(scenes().isLoading);
    EXPECT_EQ(scenes().levelToLoad, "Level_2");
    EXPECT_FALSE(u.get<InfoDisplayController>("Canvas/Ok").panel->activeSelf());
}

// Only registers types; the test writes its own scene text from its cases and loads it itself.
class FillUp : public ::testing::Test {
protected:
    UiWorld u{registerMenusTestTypes};
};

TEST_F(FillUp, OneRowPerExistingIdOfTheRangeInIdOrder) {
    struct Case {
        const char* type;
        int fromId, toId;
        std::vector<int> ids;
    };
    // A range with no existing id and a reversed one both give no rows. The inventory is listed as
    // 103, 7, 100, so the expected 7, 100, 103 shows sorting by id. The full int range rules out
    // counting from fromId to toId: that would take about four billion steps, and an int counter
    // would overflow past INT_MAX.
    const Case cases[] = {
        {"LEVEL", 1, 10, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"LEVEL", 9, 10, {}},
        {"LEVEL", 10, 1, {}},
        {"ITEM", 100, 105, {100, 103}},
        {"ITEM", INT_MIN, INT_MAX, {7, 100, 103}},
    };
    std::string overrides = levelRegistry();
    // Removes the outer closing brace of the registry text, which the end of the next piece puts
    // back. This works only while that brace is the text's very last character.
    overrides.pop_back();  // joins the inventory to the scenes manager's overrides
    overrides += R"(, "GameInventoryManager": {"items": [{"Id": 103}, {"Id": 7}, {"Id": 100}]}})";
    u.cw.tw.addTemplate("Row", R"({"name": "Row", "components": {"RecordingRow": {}}})");
    std::string objects;
    // Gives each case its own object, Fill0, Fill1 and so on, each with its own Content child, so
    // one load serves all cases without their rows mixing.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        objects += (i ? ", " : "") + std::string(R"({"name": "Fill)") + std::to_string(i) +
                   R"(", "components": {"ItemsMenuFillUp": {"ViewportContent": "./Content",
                "itemTemplate": "Row", "type": ")" +
                   c.type + R"(", "categorie": {"fromId": )" + std::to_string(c.fromId) +
                   R"(, "toId": )" + std::to_string(c.toId) + R"(}}},
                "children": [{"name": "Content"}]})";
    }
    u.cw.loadWithManagers(overrides, objects);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        eng::Transform& content = u.object("Fill" + std::to_string(i) + "/Content").transform();
        std::vector<int> ids;
        for (int r = 0; r < content.childCount(); ++r) {
            const auto* rec = content.child(r)->gameObject().getComponent<RecordingRow>();
            ASSERT_NE(rec, nullptr);
            // An assertion, not an expectation, because front() below needs at least one id.
            ASSERT_EQ(rec->ids.size(), 1u) << "each row is told its id once";
            ids.push_back(rec->ids.front());
        }
        EXPECT_EQ(ids, c.ids) << c.type << " " << c.fromId << ".." << c.toId;
    }
}

}  // namespace
}  // namespace fm::test
