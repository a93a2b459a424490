// The open/close contract of panels, the focus rule and the back key's order of precedence.
#include "ui_world.h"

#include "engine/scene/world.h"
#include "ui/CancelButtonController.h"
#include "ui/InfoDisplayController.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        u.load(
            R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
            {"name": "Cancel", "components": {"CancelButtonController": {"exitConfirmationPanel": "@/Canvas/Exit"}}},
            {"name": "Exit", "active": false, "components": {"RectTransform": {}}},)" +
            panelObject("MenuA", "UiDialogPanel") + ", " + panelObject("MenuB", "UiDialogPanel") +
            ", " + panelObject("Box", "InfoDisplayController") + ", " +
            panelObject("Box2", "InfoDisplayController") + "]}");
        u.object("Canvas/MenuA").addComponent<RecordingMenuHook>();
        // The hook is found when the panel is created; this one joined later.
        panel("MenuA").menuOpenClose.reset(
            u.object("Canvas/MenuA").getComponent<RecordingMenuHook>());
    }
    // Serves the message boxes too: their InfoDisplayController is found here as a UiDialogPanel,
    // which lets one set of helpers check menus and boxes alike.
    UiDialogPanel& panel(const std::string& name) { return u.get<UiDialogPanel>("Canvas/" + name); }
    // Reads whether the panel's object is active, which is not the same as isVisible: during a
    // close isVisible is already false while the object stays active until the move-out ends.
    bool shown(const std::string& name) { return panel(name).panel->activeSelf(); }
    CancelButtonController& cancel() { return u.get<CancelButtonController>("Canvas/Cancel"); }
    bool exitShown() { return cancel().exitConfirmationPanel->activeSelf(); }
    RecordingMenuHook& hook() { return u.get<RecordingMenuHook>("Canvas/MenuA"); }
    // The menu opens first and the box over it, since opening a menu would close a focused box.
    // Each wait of 0.6 s outlasts the half second in which a panel ignores a further open.
    void openMenuAndBox() {
        panel("MenuA").OpenMenu();
        u.run(0.6f);
        u.get<InfoDisplayController>("Canvas/Box").DisplayMessage("Sure?");
        u.run(0.6f);
    }

    UiWorld u;
};

TEST_F(Menus, BackKeyClosesTheBoxThenTheMenuThenTogglesTheQuitConfirmation) {
    openMenuAndBox();
    ASSERT_TRUE(shown("MenuA"));
    ASSERT_TRUE(shown("Box"));
    struct Row {
        const char* press;
        bool box, menu, exit;
    };
    // The rows are successive presses on the same world, so each one starts from the state the row
    // before it expects.
    const Row rows[] = {
        {"first: the box", false, true, false},
        {"second: the menu", false, false, false},
        {"third: quit confirmation shown", false, false, true},
        {"fourth: quit confirmation hidden", false, false, false},
    };
    for (const Row& r : rows) {
        u.pressBack();
        // Longer than the 0.7 s a panel takes to be hidden after its close begins, so the checks
        // see the settled state.
        u.run(0.8f);
        EXPECT_EQ(shown("Box"), r.box) << r.press;
        EXPECT_EQ(panel("Box").isVisible, r.box) << r.press;
        EXPECT_EQ(shown("MenuA"), r.menu) << r.press;
        EXPECT_EQ(exitShown(), r.exit) << r.press;
    }
}

TEST_F(Menus, AHeldBackKeyOrPadButtonActsOnce) {
    struct Row {
        const char* source;
        eng::InputEvent down, up;
    };
    const Row rows[] = {
        {"Escape",
         {eng::InputEvent::Type::KeyDown, int(eng::Key::Escape)},
         {eng::InputEvent::Type::KeyUp, int(eng::Key::Escape)}},
        {"pad B",
         {eng::InputEvent::Type::PadButtonDown, int(eng::PadButton::B)},
         {eng::InputEvent::Type::PadButtonUp, int(eng::PadButton::B)}},
        {"pad Back",
         {eng::InputEvent::Type::PadButtonDown, int(eng::PadButton::Back)},
         {eng::InputEvent::Type::PadButtonUp, int(eng::PadButton::Back)}},
    };
    // The rows share one world: each must end with the box and the menu shut so that the next can
    // open them again.
    for (const Row& r : rows) {
        openMenuAndBox();
        u.input->queue(r.down);
        u.run(1.0f);  // held for 50 frames
        EXPECT_FALSE(shown("Box")) << r.source;
        EXPECT_TRUE(shown("MenuA")) << r.source << ": the held key acted twice";
        // The release gets a frame of its own, so that the next key down counts as a new press and
        // not as more of the held one.
        u.input->queue(r.up);
        u.step();
        u.input->queue(r.down);
        u.step();
        u.input->queue(r.up);
        u.run(0.8f);
        EXPECT_FALSE(shown("MenuA")) << r.source << ": the second press did not close the menu";
        EXPECT_FALSE(exitShown()) << r.source;
    }
}

TEST_F(Menus, OpenIsIgnoredWhileAnimatingThenTogglesTheDisplayedMenu) {
    panel("MenuA").OpenMenu();
    u.run(0.2f);
    panel("MenuA").OpenMenu();  // within 0.5 s: not even the focus changes
    u.run(0.8f);
    EXPECT_TRUE(shown("MenuA"));
    EXPECT_EQ(cancel().currentMenuDisplayed.get(), &panel("MenuA"));
    // One opening in all: the ignored call did not reach the hook either.
    EXPECT_EQ(hook().opened, 1);

    panel("MenuA").OpenMenu();  // its half second has passed: a menu button toggles
    u.run(0.8f);
    EXPECT_FALSE(shown("MenuA"));
    EXPECT_EQ(cancel().currentMenuDisplayed.get(), nullptr);
    EXPECT_EQ(hook().closed, 1);
}

TEST_F(Menus, FocusRuleClosesThePreviousMenuAndBoxAndHidesTheQuitConfirmation) {
    openMenuAndBox();
    u.get<InfoDisplayController>("Canvas/Box2").DisplayMessage("Really?");
    u.run(0.8f);
    EXPECT_FALSE(shown("Box")) << "a second box replaces the first";
    EXPECT_TRUE(shown("Box2"));
    EXPECT_TRUE(shown("MenuA")) << "a box leaves the displayed menu alone";
    EXPECT_EQ(cancel().currentDialogBoxFocused.get(), &panel("Box2"));

    // Set active directly, because a back press here would go to the focused box instead of
    // raising the confirmation.
    cancel().exitConfirmationPanel->setActive(true);
    panel("MenuB").OpenMenu();
    u.run(0.8f);
    EXPECT_FALSE(shown("Box2")) << "a menu closes the focused box";
    EXPECT_FALSE(shown("MenuA")) << "a menu closes the displayed one";
    EXPECT_TRUE(shown("MenuB"));
    EXPECT_FALSE(exitShown());
    EXPECT_EQ(cancel().currentMenuDisplayed.get(), &panel("MenuB"));
    EXPECT_EQ(cancel().currentDialogBoxFocused.get(), nullptr);
}

// Times in the rows count from the start of the close. A normal close makes its closing call at
// 0.3 s and hides the panel at 0.7 s, so the checks at 0.4 s and 1.2 s fall after one and the
// other. In the third row the re-opening at 0.2 s toggles into a fresh close whose call is due at
// about 0.5 s, so at 0.4 s none has been counted, and the panel is hidden by 1.2 s.
TEST_F(Menus, ReopeningDuringTheCloseKeepsThePanelAndCancelsItsClosingCall) {
    struct Row {
        const char* name;
        bool byBackKey, reopen;
        int closedAt04;
        bool shownAt12;
        int opened;
    };
    const Row rows[] = {
        {"closing call at 0.3 s, hidden at 0.7 s", true, false, 1, false, 1},
        {"re-opened at 0.2 s", true, true, 0, true, 2},
        // The controller still records a menu closed directly, so opening it toggles it shut.
        {"closed directly, re-opened at 0.2 s", false, true, 0, false, 2},
    };
    for (const Row& r : rows) {
        // Clears the menu left on record by the row before; otherwise this row's OpenMenu could
        // toggle it shut instead of opening it.
        cancel().setCurrentUIFocused(nullptr);
        hook().opened = hook().closed = 0;
        panel("MenuA").OpenMenu();
        u.run(0.6f);
        if (r.byBackKey) {
            // Two frames of 0.02 s plus 0.16 s make the same 0.2 s as the direct close below, so
            // both paths reach the checks at the same moment.
            u.pressBack();  // two frames
            u.run(0.16f);
        } else {
            panel("MenuA").CloseMenu();
            u.run(0.2f);
        }
        EXPECT_FALSE(panel("MenuA").isVisible) << r.name;
        EXPECT_TRUE(shown("MenuA")) << r.name << ": shown during the move-out";
        if (r.reopen) panel("MenuA").OpenMenu();
        u.run(0.2f);
        EXPECT_EQ(hook().closed, r.closedAt04) << r.name;
        EXPECT_TRUE(shown("MenuA")) << r.name << ": hidden before the closing call";
        u.run(0.8f);
        EXPECT_EQ(shown("MenuA"), r.shownAt12) << r.name;
        EXPECT_EQ(panel("MenuA").isVisible, r.shownAt12) << r.name;
        EXPECT_EQ(hook().opened, r.opened) << r.name;
        // A row that ends with the menu open closes it here, and the full second lets the closing
        // call and the hiding finish before the next row resets the counts.
        if (panel("MenuA").isVisible) panel("MenuA").CloseMenu();
        u.run(1.0f);
    }
}

TEST_F(Menus, ADirectCloseStaysRecordedUntilTheNextBackPress) {
    panel("MenuA").OpenMenu();
    u.run(0.6f);
    panel("MenuA").CloseMenu();
    u.run(0.8f);
    // CloseMenu called on the panel itself does not tell the controller, so the hidden menu is
    // still on record and the next back press is spent on it.
    EXPECT_EQ(cancel().currentMenuDisplayed.get(), &panel("MenuA"));
    u.pressBack();
    EXPECT_EQ(cancel().currentMenuDisplayed.get(), nullptr);
    EXPECT_FALSE(exitShown()) << "that press went to the closed menu";
    // Still 1 right after the press: the record is cleared at once, but the closing call follows
    // 0.3 s later, so the second one is counted only after the wait below.
    EXPECT_EQ(hook().closed, 1);
    u.run(0.8f);
    EXPECT_EQ(hook().closed, 2) << "the press closes it once more";
    // Nothing is on record any more, so this press gets through to the quit confirmation, which
    // shows without a wait.
    u.pressBack();
    EXPECT_TRUE(exitShown());
}

}  // namespace
}  // namespace fm::test
