// The level result dialogs: stars and title for 0 to 3 stars, the experience bar with its
// level-up, the next-level button's lock, the session opening its dialog, and the dialog the
// scenes manager's result observer drives.
#include "session_world.h"

#include "core/LangManager.h"
#include "core/ManagersRefs.h"
#include "core/PlayerManager.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/FL_LevelResultController.h"
#include "gameplay/LevelResultController.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fm::test {
namespace {

// The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string textObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"RectTransform": {}, "Text": {}}})";
}

std::string button(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": {"RectTransform": {}, "Button": {}}})";
}

// The dialog's content under "Panel": stars, texts, a bar 200 wide (when `withBar`), the
// win effect and the button row under `buttonsPath` ("Containing/Buttons" or "Buttons").
std::string dialogChildren(bool withBar, bool flTexts, bool nestedButtons) {
    // Each optional piece carries its own trailing comma, so leaving one out keeps the array
    // valid. The button row comes last and has none.
    std::string stars;
    for (const char* star : {"Star1", "Star2", "Star3"})
        stars += std::string(R"({"name": ")") + star +
                 R"(", "active": false, "components": {"RectTransform": {}, "MoveAnimator": {}}},)";
    // Fill is anchored to the left edge with its pivot there, so its offsetMax().x equals its
    // width, 0 at the start. Vertically it stretches with a size delta of -4, which leaves 2 free
    // at the top and bottom and makes offsetMax().y -2.
    std::string bar =
        withBar ? R"({"name": "Bar", "components": {"RectTransform": {"sizeDelta": [200, 20]}},
        "children": [{"name": "Fill", "components": {"RectTransform": {"anchorMin": [0, 0],
          "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, -4]}}},)" +
                      textObject("XpDisplay") + "]},"
                : std::string();
    // The two dialogs reference different text objects, so each gets only those its own fields
    // name.
    std::string texts = flTexts ? textObject("Title") + "," + textObject("Arrow") + "," +
                                      textObject("Target") + "," + textObject("XpGained") + ","
                                : textObject("Level") + "," + textObject("Banner") + ",";
    // ButtonMenu is inactive on purpose: it shows whether a dialog also reaches buttons that are
    // hidden when it collects them.
    std::string row = R"({"name": "Buttons", "children": [)" + button("ButtonReplay") + "," +
                      button("ButtonNext") + R"(, {"name": "ButtonMenu", "active": false,
                      "components": {"RectTransform": {}, "Button": {}}}]})";
    if (nestedButtons) row = R"({"name": "Containing", "children": [)" + row + "]}";
    return "[" + stars + bar + texts + textObject("Coins") + "," +
           R"({"name": "Win", "active": false},)" + row + "]";
}

// Gives the fields both dialogs have, without a comma at either end; callers add their own with a
// leading comma. Paths with "./" start at the dialog's object, while levelUpEffect is the name of
// a template. Without a bar the progressBarXP field is left out altogether.
std::string sharedFields(bool withBar) {
    return std::string(R"("panel": "./Panel", "coins": "./Panel/Coins:Text",
        "star1": "./Panel/Star1", "star2": "./Panel/Star2", "star3": "./Panel/Star3",
        "winEffect": "./Panel/Win", "levelUpEffect": "LevelUpFx")") +
           (withBar ? R"(, "progressBarXP": "./Panel/Bar/Fill:RectTransform")" : "");
}

// The component sits on the active root and only the Panel below it is hidden, so the root can
// still be found by name while the dialog is closed.
std::string flDialog(bool withBar = true) {
    return R"({"name": "Result", "components": {"RectTransform": {}, "FL_LevelResultController": {)" +
           sharedFields(withBar) + R"(, "levelTitle": "./Panel/Title:Text",
        "arrow": "./Panel/Arrow:Text", "target": "./Panel/Target:Text",
        "XPGained": "./Panel/XpGained:Text"}},
      "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}},
        "children": )" +
           dialogChildren(withBar, true, true) + "}]}";
}

// Here the button row lies directly under Panel, so a test that uses this dialog must set
// `buttonsPath` to "Buttons".
std::string observerDialog() {
    return R"({"name": "Result", "components": {"RectTransform": {}, "LevelResultController": {)" +
           sharedFields(true) +
           R"(, "level": "./Panel/Level:Text", "banner": "./Panel/Banner:Text"}},
      "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}},
        "children": )" +
           dialogChildren(true, false, false) + "}]}";
}

class ResultScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Both dialogs name this template as their level-up effect, so it is registered before a
        // dialog is loaded. Its copies appear as "LevelUpFx(Clone)".
        s.cw.tw.addTemplate("LevelUpFx", R"({"name": "LevelUpFx"})");
        s.loadManagers();
    }
    void loadDialog(const std::string& dialog) { s.loadLevel(dialog); }
    FL_LevelResultController& fl() {
        auto* d = s.world().findObjectOfType<FL_LevelResultController>(true);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // World::find sees active objects only; most of the dialog starts hidden.
    eng::GameObject& object(const std::string& path) { return objectIn(s.world(), path); }
    // Takes the world as a parameter because one test builds its own worlds. A path without a
    // slash gives the root itself. A missing object throws, which ends the test with the path in
    // the message instead of handing out a null reference.
    static eng::GameObject& objectIn(eng::World& world, const std::string& path) {
        const auto slash = path.find('/');
        eng::GameObject* root = world.find(path.substr(0, slash));
        eng::Transform* t = root && slash != std::string::npos
                                ? root->transform().find(path.substr(slash + 1))
                                : (root ? &root->transform() : nullptr);
        if (!t) throw std::runtime_error("no object " + path);
        return t->gameObject();
    }
    std::string text(const std::string& path) {
        return object(path).getComponent<eng::Text>()->text;
    }
    bool interactable(const std::string& name) {
        return object("Result/Panel/" + buttonsPath + "/" + name)
            .getComponent<eng::Button>()
            ->interactable;
    }
    PlayerManager& player() { return *ManagersRefs::instance(s.world())->playerManager; }
    ScenesManager& scenes() { return *scenesOf(s.world()); }
    // Counts only direct children of Bar, where the FL dialog puts its effects. An effect placed
    // deeper, such as under Fill, is not counted.
    int levelUpEffects() {
        eng::Transform* bar = &object("Result/Panel/Bar").transform();
        int n = 0;
        for (int i = 0; i < bar->childCount(); ++i)
            n += bar->child(i)->gameObject().name() == "LevelUpFx(Clone)";
        return n;
    }

    SessionWorld s;
    std::string buttonsPath = "Containing/Buttons";
};

TEST_F(ResultScreen, OpensAfterAFifthOfASecondWithTheStarsAndTheWordOfTheScore) {
    struct Row {
        int score;
        bool star1, star2, star3, win;
        const char* title;
    };
    // Score 0 is a failure, 1 and 2 are a pass, and only 3 gives the completed title together with
    // the win effect.
    const Row rows[] = {{0, false, false, false, false, "Level 4 Failed !"},
                        {1, true, false, false, false, "Level 4 Passed"},
                        {2, true, true, false, false, "Level 4 Passed"},
                        {3, true, true, true, true, "Level 4 Complete !"}};
    for (const Row& r : rows) {
        SCOPED_TRACE("score " + std::to_string(r.score));
        loadDialog(flDialog());
        // The checks below show where the arguments go: 12 to the coins, "3 / 5" to the target and
        // "7 / 6" to the arrow text.
        fl().ShowLevelResults("Level 4", r.score, 12, "3 / 5", "7 / 6", 0);
        // No frame has run yet, so the texts must be filled by the call itself and not when the
        // panel opens.
        EXPECT_EQ(text("Result/Panel/Coins"), "12");
        EXPECT_EQ(text("Result/Panel/Target"), "3 / 5");
        EXPECT_EQ(text("Result/Panel/Arrow"), "7 / 6");
        // The checks at 0.1 s and 0.3 s enclose the opening at 0.2 s without depending on the
        // exact frame.
        s.stepSeconds(0.1f);
        EXPECT_FALSE(object("Result/Panel").activeSelf());
        s.stepSeconds(0.2f);
        EXPECT_TRUE(object("Result/Panel").activeSelf());
        EXPECT_EQ(object("Result/Panel/Star1").activeSelf(), r.star1);
        EXPECT_EQ(object("Result/Panel/Star2").activeSelf(), r.star2);
        EXPECT_EQ(object("Result/Panel/Star3").activeSelf(), r.star3);
        EXPECT_EQ(object("Result/Panel/Win").activeSelf(), r.win);
        EXPECT_EQ(text("Result/Panel/Title"), r.title);
    }
}

TEST_F(ResultScreen, TheTitleWordGoesThroughTheLanguageTable) {
    LangManager* lang = langOf(s.world());
    ASSERT_NE(lang, nullptr);
    // The table is keyed by the English word. Score 2 picks "Passed", while the level name is
    // passed through as given.
    lang->m_traductions["Passed"] = "Reussi";
    loadDialog(flDialog());
    fl().ShowLevelResults("Niveau 2", 2, 0, "", "", 0);
    s.stepSeconds(0.3f);
    EXPECT_EQ(text("Result/Panel/Title"), "Niveau 2 Reussi");
}

struct BarRow {
    int xp, threshold, gained;
    int level, xpAfter, thresholdAfter, effects;
    float fillAfter;  // the bar's filled width of 200 once it has stopped
};

TEST_F(ResultScreen, TheBarPaysTheExperienceAtItsEndAndCarriesTheSurplusOverALevelUp) {
    // Each level-up subtracts the threshold and raises it by a fifth: 100, 120, 144. In the last
    // row 0 + 250 pays 100 and then 120, which leaves 30 of 144 at level 3 with two effects. The
    // fourth row, 99 + 1, shows that reaching the threshold exactly is enough to level up and
    // leaves 0.
    const BarRow rows[] = {
        {90, 100, 30, 2, 20, 120, 1, 200.0f * 20 / 120},
        {0, 100, 0, 1, 0, 100, 0, 0},
        {40, 100, 30, 1, 70, 100, 0, 140},
        {99, 100, 1, 2, 0, 120, 1, 0},
        {0, 100, 250, 3, 30, 144, 2, 200.0f * 30 / 144},
    };
    for (const BarRow& r : rows) {
        SCOPED_TRACE("xp " + std::to_string(r.xp) + " + " + std::to_string(r.gained));
        loadDialog(flDialog());
        // The player manager is not part of the dialog's scene, so its state is set anew for each
        // row; otherwise a level gained in one row would carry into the next.
        PlayerManager& pm = player();
        pm.level = 1;
        pm.xp = r.xp;
        pm.xpToLevelUp = r.threshold;
        fl().ShowLevelResults("Level 1", 3, 0, "", "", r.gained);
        EXPECT_EQ(text("Result/Panel/XpGained"), "Xp (+" + std::to_string(r.gained) + ") :");
        // At 0.3 s the panel is open but the bar has not finished, so the experience is still
        // unpaid and the buttons are locked, even in the row that gains nothing.
        s.stepSeconds(0.3f);
        EXPECT_EQ(pm.xp, r.xp) << "paid before the bar ended";
        EXPECT_FALSE(interactable("ButtonReplay"));
        // Long enough for the largest row: at one point a frame and 50 frames a second, 250 points
        // take 5 s.
        s.stepSeconds(8);
        EXPECT_EQ(pm.level, r.level);
        EXPECT_EQ(pm.xp, r.xpAfter);
        EXPECT_EQ(pm.xpToLevelUp, r.thresholdAfter);
        EXPECT_EQ(levelUpEffects(), r.effects);
        EXPECT_TRUE(interactable("ButtonReplay"));
        // The expected width is a share of 200, such as 200 * 20 / 120 = 33.33, so it is compared
        // with a tolerance.
        EXPECT_NEAR(
            object("Result/Panel/Bar/Fill").getComponent<eng::RectTransform>()->offsetMax().x,
            r.fillAfter, 1e-3f);
        // Filling may change only the width; the 2 left free at the top must remain.
        EXPECT_FLOAT_EQ(
            object("Result/Panel/Bar/Fill").getComponent<eng::RectTransform>()->offsetMax().y, -2);
        EXPECT_EQ(text("Result/Panel/Bar/XpDisplay"), std::to_string(r.xpAfter));
    }
}

TEST_F(ResultScreen, TheBarStopsAtTheThresholdBeforeTheLevelUp) {
    loadDialog(flDialog());
    PlayerManager& pm = player();
    pm.xp = 90;
    pm.xpToLevelUp = 100;
    fl().ShowLevelResults("Level 1", 3, 0, "", "", 30);
    // 0.5 s (25 frames) shows 90, then one point a frame up to 100; the level-up follows.
    s.step(25 + 10);
    // Ten points after the start at 90 the bar is full, yet the player is still level 1 and has no
    // effect. The level-up is a separate, later step.
    EXPECT_EQ(text("Result/Panel/Bar/XpDisplay"), "100");
    EXPECT_FLOAT_EQ(
        object("Result/Panel/Bar/Fill").getComponent<eng::RectTransform>()->offsetMax().x, 200);
    EXPECT_EQ(pm.level, 1);
    EXPECT_EQ(levelUpEffects(), 0);
}

TEST_F(ResultScreen, WithoutABarTheButtonsWorkAtOnceAndNoExperienceIsPaid) {
    loadDialog(flDialog(false));
    // The buttons are locked as soon as the dialog is loaded, before any result is shown.
    EXPECT_FALSE(interactable("ButtonReplay"));
    EXPECT_FALSE(object("Result/Panel/Containing/Buttons/ButtonMenu")
                     .getComponent<eng::Button>()
                     ->interactable)
        << "inactive buttons are collected too";
    player().xp = 10;
    fl().ShowLevelResults("Level 1", 2, 0, "", "", 50);
    // No step lies between the call and this check, so without a bar to wait for the unlocking
    // happens inside ShowLevelResults.
    EXPECT_TRUE(interactable("ButtonReplay"));
    EXPECT_TRUE(object("Result/Panel/Containing/Buttons/ButtonMenu")
                    .getComponent<eng::Button>()
                    ->interactable);
    // Gives a delayed payment time to arrive: 10 must stay 10 although 50 were offered.
    s.stepSeconds(2);
    EXPECT_EQ(player().xp, 10);
}

TEST_F(ResultScreen, ButtonNextStaysDisabledOnTheLastLevelOrWhenTheNextIsLocked) {
    struct Row {
        int levelId, score;
        bool nextUsable;
    };
    // Level 2 needs one star of level 1 and is the last level of the registry.
    const std::string registry = R"({"ScenesManager": {"levels": [
        {"SceneID": 1, "SceneName": "Level_1", "isUnlocked": true, "unlockType": "ALWAYS_UNLOCKED"},
        {"SceneID": 2, "SceneName": "Level_2", "unlockType": "PREVIOUS_SCORE", "valueToUnlock": 1}]}})";
    // Level 1 without a star leaves level 2 locked, two stars open it, and after level 2 there is
    // no next level whatever the score.
    const Row rows[] = {{1, 0, false}, {1, 2, true}, {2, 3, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.levelId) + " score " + std::to_string(r.score));
        // A new world for each row keeps a score stored by one row from unlocking levels in the
        // next, and lets the managers load with this registry instead of the one from SetUp.
        SessionWorld fresh;
        fresh.cw.tw.addTemplate("LevelUpFx", R"({"name": "LevelUpFx"})");
        fresh.loadManagers(registry);
        fresh.loadLevel(flDialog(false));
        // The result must be stored before the dialog is shown, because the lock of level 2
        // depends on the score of level 1.
        scenesOf(fresh.world())->SetLevelResults(SimpleLevelResult(r.levelId, r.score, 0, 0));
        auto* d = fresh.world().findObjectOfType<FL_LevelResultController>(true);
        ASSERT_NE(d, nullptr);
        d->ShowLevelResults("Level", r.score, 0, "", "", 0);
        auto usable = [&](const char* name) {
            return objectIn(fresh.world(), std::string("Result/Panel/Containing/Buttons/") + name)
                .getComponent<eng::Button>()
                ->interactable;
        };
        EXPECT_EQ(usable("ButtonNext"), r.nextUsable);
        // Replay stays usable in each row, so a disabled Next comes from its own lock and not from
        // the lock on the whole row.
        EXPECT_TRUE(usable("ButtonReplay"));
    }
}

TEST_F(ResultScreen, TheSessionOpensItsDialogWithTheLevelNameAndItsCounts) {
    // This session is linked to the FL dialog in the same scene and has to open it without help
    // from the test.
    const std::string session = R"({"name": "Session", "components": {
        "ArcherLevelController": {"m_interstitialAds": "@/Session:InterstitialAdsEvent",
          "m_NotVRlevelResultDisplay": "@/Result:FL_LevelResultController"},
        "CalculateScore": {}, "SetScore": {}, "InterstitialAdsEvent": {}}})";
    s.loadLevel(levelParams(1, 0, 6) + "," + targets(5) + "," + session + "," +
                playerWithTestWeapon() + "," + flDialog());
    s.stepSeconds(0.2f);
    s.session().StartSession();
    s.session().AddXp(30);
    // Five points for five targets complete the level, which gives the "5 / 5" and the three stars
    // checked below.
    for (int i = 0; i < 5; ++i)
        s.session().AddPoints(1);
    // The dialog opens between 2.1 s and 2.3 s after the last point, so the two checks enclose
    // that moment.
    s.stepSeconds(2.1f);
    EXPECT_FALSE(object("Result/Panel").activeSelf());
    s.stepSeconds(0.2f);
    ASSERT_TRUE(object("Result/Panel").activeSelf());
    EXPECT_EQ(text("Result/Panel/Title"), "Level 1 Complete !");
    EXPECT_EQ(text("Result/Panel/Target"), "5 / 5");
    EXPECT_EQ(text("Result/Panel/Arrow"), "0 / 6");
    EXPECT_EQ(text("Result/Panel/XpGained"), "Xp (+30) :");
    // 30 points need the initial 0.5 s and about 0.6 s of filling, so 2 s are enough for the
    // payment and the unlocking.
    s.stepSeconds(2);
    EXPECT_EQ(player().xp, 30);
    EXPECT_TRUE(interactable("ButtonNext")) << "three stars on level 1 open level 2";
}

TEST_F(ResultScreen, TheResultObserverDialogShowsTheResultWhenTheMainSceneIsBack) {
    buttonsPath = "Buttons";
    // Set before the scene changes: the managers keep the player's state across the load, and the
    // new dialog starts its bar from it.
    player().xp = 90;
    player().xpToLevelUp = 100;
    // A level has stored its result; the main scene comes back with the observer dialog.
    scenes().SetLevelResults(SimpleLevelResult(1, 2, 7, 30));
    s.cw.tw.loadScene("MainScene", "{\"objects\": [" + observerDialog() + "]}");
    s.step();
    auto* d = s.world().findObjectOfType<LevelResultController>(true);
    ASSERT_NE(d, nullptr);
    // The dialog has registered itself as the observer; the test has called nothing on it.
    EXPECT_EQ(scenes().LevelResultObserver.get(), static_cast<IObserver*>(d));
    EXPECT_FALSE(interactable("ButtonReplay"));
    s.stepSeconds(0.4f);
    ASSERT_TRUE(object("Result/Panel").activeSelf());
    // This dialog shows the level's scene name and puts the result word in a separate banner,
    // where the FL dialog joins both in one title.
    EXPECT_EQ(text("Result/Panel/Level"), "Level_1");
    EXPECT_EQ(text("Result/Panel/Coins"), "7");
    EXPECT_EQ(text("Result/Panel/Banner"), "Passed");
    EXPECT_TRUE(object("Result/Panel/Star2").activeSelf());
    EXPECT_FALSE(object("Result/Panel/Star3").activeSelf());
    s.stepSeconds(3);
    // 90 + 30 passes the threshold of 100, so level 2 starts with 20 points and a threshold of
    // 120, the same sum as in the FL dialog.
    EXPECT_EQ(player().level, 2);
    EXPECT_EQ(player().xp, 20);
    EXPECT_EQ(player().xpToLevelUp, 120);
    EXPECT_EQ(levelUpEffects(), 0) << "this dialog puts the effect under the bar itself";
    // The effect hangs under Fill here, which is why levelUpEffects() finds none. Its x of 200 is
    // the full width of the bar, the place where the level-up happens.
    eng::Transform* fxAt = object("Result/Panel/Bar/Fill").transform().find("LevelUpFx(Clone)");
    eng::GameObject* fx = fxAt ? &fxAt->gameObject() : nullptr;
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().localPosition(), eng::Vec3(200, 0, -3.5f));
    // Unlike the FL dialog, which keeps the -2, this one also sets the upper offset of the fill to
    // 0.
    EXPECT_FLOAT_EQ(
        object("Result/Panel/Bar/Fill").getComponent<eng::RectTransform>()->offsetMax().y, 0);
    EXPECT_TRUE(interactable("ButtonNext"));
}

}  // namespace
}  // namespace fm::test
