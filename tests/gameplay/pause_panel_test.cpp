// The in-level pause and retry panels: the back key and a lost window focus freeze the game
// (time scale 0, countdown stopped, aiming off) and hiding the panel brings it back, with the
// countdown going on from where it stopped.
#include "session_world.h"

#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherAimingController.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/CountDown.h"
#include "gameplay/OnGameDialogBoxController.h"
#include "ui/CancelButtonController.h"
#include "ui/UiDialogPanel.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// References are scene paths: "@/" starts at the scene root and ":Text" picks a component on the
// object found. Ready starts inactive, so a test can tell whether the ready/go phase was ever
// shown.
const std::string kCountdown = R"({"name": "Timer", "children": [
    {"name": "Panel", "children": [{"name": "Display", "components": {"Text": {}}}]},
    {"name": "Ready", "active": false, "children": [{"name": "Text", "components": {"Text": {}}}]}],
  "components": {"CountDown": {"timerPanel": "@/Timer/Panel",
    "timerDisplay": "@/Timer/Panel/Display:Text", "readyPanel": "@/Timer/Ready",
    "readyText": "@/Timer/Ready/Text:Text"}}})";

const std::string kAiming = R"({"name": "Aim", "components": {"ArcherAimingController": {}}})";

// `fields` is raw JSON pairs without a leading comma; the comma is added here only when there is
// something to append, so an empty argument still gives valid JSON. Both panels start hidden,
// which matches a running game.
std::string pauseController(const std::string& fields = "") {
    return R"({"name": "Pause", "components": {"OnGameDialogBoxController": {
        "panelBackMainMenu": "@/Pause/Menu", "panelRetry": "@/Pause/Retry")" +
           (fields.empty() ? "" : ", " + fields) +
           R"(}}, "children": [{"name": "Menu", "active": false}, {"name": "Retry", "active": false}]})";
}

class PausePanel : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> problems;
        auto map = eng::InputMap::load((s.world().dataDir() / "input.json").string(), problems);
        auto owned = std::make_unique<eng::Input>(std::move(map));
        // The world takes ownership of the Input, so this raw pointer is only borrowed and stays
        // valid as long as `s` keeps the subsystem.
        input = owned.get();
        s.world().addSubsystem(std::move(owned));
        s.loadManagers();
    }
    // The time scale is static and outlives the fixture. Several tests end with the game frozen,
    // and without this reset the next one would start at scale 0.
    void TearDown() override { eng::Time::setTimeScale(1); }

    // `extra` is pasted in last and unchanged, so its objects come after all the others in the
    // scene, in the order in which the caller wrote them.
    void loadLevel(int seconds, const std::string& extra = pauseController()) {
        s.loadLevel(levelParams(1, seconds, 6) + "," + targets(5) + "," + sessionObject() + "," +
                    playerWithTestWeapon() + "," + kCountdown + "," + kAiming + "," + extra);
    }
    // One press takes two steps: the key goes down in one frame and up in the next. Without the
    // release a second call would not be a new press.
    void pressBack() {
        input->queue({eng::InputEvent::Type::KeyDown, static_cast<int>(eng::Key::Escape)});
        s.step();
        input->queue({eng::InputEvent::Type::KeyUp, static_cast<int>(eng::Key::Escape)});
        s.step();
    }
    CountDown& countdown() { return *s.world().findObjectOfType<CountDown>(); }
    // Joins the two displayed parts into seconds, so 1:12 gives 72.
    int remaining() { return countdown().minutes * 60 + countdown().seconds; }
    OnGameDialogBoxController& pause() {
        return *s.world().findObjectOfType<OnGameDialogBoxController>();
    }
    // World::find sees active objects only; the panels and the ready panel start hidden.
    bool shown(const std::string& path) {
        // The root must be active, but anything below it may be hidden. The result is the object's
        // own flag, not whether its parents are active too. A wrong path records a failure and
        // returns false instead of dereferencing null.
        const auto slash = path.find('/');
        eng::GameObject* root = s.world().find(path.substr(0, slash));
        eng::Transform* t = root ? root->transform().find(path.substr(slash + 1)) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t && t->gameObject().activeSelf();
    }
    bool aimingOn() { return s.world().findObjectOfType<ArcherAimingController>()->enableControl; }
    // Checks the three signs of a pause together, so a panel that opens without stopping time or
    // aiming still fails.
    void expectFrozen(bool frozen) {
        EXPECT_EQ(eng::Time::timeScale(), frozen ? 0 : 1);
        EXPECT_EQ(aimingOn(), !frozen);
        EXPECT_EQ(pause().isPaused(), frozen);
    }

    SessionWorld s;
    eng::Input* input = nullptr;
};

TEST_F(PausePanel, BackKeyTwiceShowsThenHidesThePanelAndTheCountdownGoesOnFromWhereItStopped) {
    loadLevel(75);
    countdown().StartCountDown();
    // The extra half second keeps the check away from a tick's edge: 75 less three ticks is 72.
    s.stepSeconds(2 + 3.5f);  // ready/go, then three ticks
    ASSERT_EQ(remaining(), 72);
    pressBack();
    EXPECT_TRUE(shown("Pause/Menu"));
    expectFrozen(true);
    s.stepSeconds(5);
    EXPECT_EQ(remaining(), 72);
    pressBack();
    EXPECT_FALSE(shown("Pause/Menu"));
    expectFrozen(false);
    s.stepSeconds(0.5f);
    EXPECT_EQ(remaining(), 72) << "a resumed timer's first step does not count";
    // By now 1.5 s have passed since the resume, and they hold exactly one tick, from 72 to 71.
    s.stepSeconds(1);
    EXPECT_EQ(remaining(), 71);
}

TEST_F(PausePanel, APauseDuringReadyGoLeavesOneTimerCountingOncePerSecond) {
    loadLevel(75);
    countdown().StartCountDown();
    s.stepSeconds(0.5f);
    pressBack();
    pressBack();
    // Ready/go had run for 0.5 s before the pause, so 1.5 s complete its 2 s. Five ticks then take
    // 75 to 70; a second timer started by the resume would push it lower.
    s.stepSeconds(1.5f + 5.5f);  // the rest of ready/go, then five ticks
    EXPECT_EQ(remaining(), 70);
}

TEST_F(PausePanel, PausingALevelWithoutTimeLimitNeverStartsItsCountdown) {
    // Links the timer to the pause controller explicitly, so that there is a timer which a
    // careless resume could start.
    loadLevel(0, pauseController(R"("timerCount": "@/Timer:CountDown")"));
    s.session().StartSession();
    pressBack();
    pressBack();
    s.stepSeconds(3);
    EXPECT_TRUE(s.session().sessionRunning) << "a timer at 00:00 would have ended the level";
    EXPECT_FALSE(shown("Timer/Ready"));
}

TEST_F(PausePanel, LosingTheWindowFocusOpensThePanelAndNeverClosesIt) {
    loadLevel(75);
    s.world().broadcastApplicationPause(true);
    EXPECT_TRUE(shown("Pause/Menu"));
    expectFrozen(true);
    // Regaining the focus must not close the panel, and losing it again must not toggle it shut.
    s.world().broadcastApplicationPause(false);
    s.world().broadcastApplicationPause(true);
    EXPECT_TRUE(shown("Pause/Menu"));
    expectFrozen(true);
    pressBack();
    EXPECT_FALSE(shown("Pause/Menu"));
    expectFrozen(false);
}

TEST_F(PausePanel, SwappingThePauseForTheRetryPanelKeepsTheGameFrozenAndTheTimerToResume) {
    loadLevel(75);
    countdown().StartCountDown();
    s.stepSeconds(2 + 1.5f);
    ASSERT_EQ(remaining(), 74);
    pressBack();
    // The retry panel replaces the open pause panel without a running frame in between; toggling
    // it again closes it and resumes.
    pause().TogglePanelRetry();
    EXPECT_TRUE(shown("Pause/Retry"));
    EXPECT_FALSE(shown("Pause/Menu"));
    expectFrozen(true);
    pause().TogglePanelRetry();
    EXPECT_FALSE(shown("Pause/Retry"));
    expectFrozen(false);
    // One tick in 1.5 s, from 74 to 73, shows that the swap did not lose the timer.
    s.stepSeconds(1.5f);
    EXPECT_EQ(remaining(), 73);
}

TEST_F(PausePanel, TheBackKeyClosesAFocusedMessageBoxBeforeItPausesTheLevel) {
    // The back-key controller comes first in the scene, so it has closed the box before the
    // pause controller reads the key in the same frame.
    const std::string box = R"({"name": "Cancel", "components": {"CancelButtonController": {}}},
      {"name": "Box", "components": {"RectTransform": {}, "UiDialogPanel": {"panel": "@/Box/Panel",
        "UIType": "DIALOG_BOX"}}, "children": [{"name": "Panel", "active": false,
        "components": {"RectTransform": {}, "MoveAnimator": {"startHidden": true}}}]},)";
    // `box` ends with a comma because it is glued in front of the pause controller, and this order
    // decides who handles the key first.
    loadLevel(75, box + pauseController());
    s.world().find("Box")->getComponent<UiDialogPanel>()->OpenMenu();
    s.stepSeconds(1);
    auto* cancel = s.world().findObjectOfType<CancelButtonController>();
    ASSERT_TRUE(cancel->currentDialogBoxFocused);
    pressBack();
    EXPECT_FALSE(cancel->currentDialogBoxFocused);
    EXPECT_FALSE(shown("Pause/Menu"));
    expectFrozen(false);
    // The first press was used up by the box; only this one reaches the pause controller.
    pressBack();
    EXPECT_TRUE(shown("Pause/Menu"));
    expectFrozen(true);
}

}  // namespace
}  // namespace fm::test
