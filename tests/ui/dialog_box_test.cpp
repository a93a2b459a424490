// The scene's OK and yes/no boxes: the text shown, the answer and who receives it.
#include "ui_world.h"

#include "engine/scene/world.h"
#include "engine/uikit/text.h"
#include "ui/DialogBoxManager.h"
#include "ui/InfoDisplayController.h"
#include "ui/UiScene.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Holds one scene with both boxes and two askers. GoogleTest builds a new fixture for each TEST_F,
// so the recorded answers start empty in every test and build up only within one.
class Boxes : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager refers to its boxes by absolute path ("@/Canvas/YesNo:..."), while each box
        // refers to its text relative to itself ("./Panel:Text"). A renamed object must be renamed
        // in these references too.
        u.load(
            R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
            {"name": "Cancel", "components": {"CancelButtonController": {}}},
            {"name": "Boxes", "components": {"DialogBoxManager": {
                "yesNoDialogBox": "@/Canvas/YesNo:InfoDisplayController",
                "okDialogBox": "@/Canvas/Ok:InfoDisplayController"}}},
            {"name": "AskerA", "components": {"RecordingAnswer": {}}},
            {"name": "AskerB", "components": {"RecordingAnswer": {}}},)" +
            panelObject("YesNo", "InfoDisplayController", R"("text": "./Panel:Text")") + ", " +
            panelObject("Ok", "InfoDisplayController", R"("text": "./Panel:Text")") + "]}");
        boxes = DialogBoxManager::instance(u.world());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use boxes
        // without a null check.
        ASSERT_NE(boxes, nullptr);
    }
    RecordingAnswer& asker(const char* name) {
        return u.get<RecordingAnswer>(std::string("Canvas/") + name);
    }
    InfoDisplayController& box(const char* name) {
        return u.get<InfoDisplayController>(std::string("Canvas/") + name);
    }
    // Reads the active flag of the panel object, not its position on screen. The tests therefore
    // run some frames after a reply before they expect false.
    bool shown(const char* name) { return box(name).panel->activeSelf(); }

    UiWorld u;
    DialogBoxManager* boxes = nullptr;
};

// The rows share one scene and run in order, so the expected answers are running totals. AskerA
// ends with {true, false} and AskerB with {false}. A new row has to carry on from the totals of
// the row above it.
TEST_F(Boxes, TheAnswerReachesTheLastAskerAndTheBackKeyAnswersNothing) {
    struct Row {
        const char* asker;
        const char* question;
        const char* reply;  // "yes", "no" or "back"
        std::vector<bool> answersA, answersB;
    };
    const Row rows[] = {
        {"AskerA", "Buy the bow?", "yes", {true}, {}},
        {"AskerB", "Rate the game?", "no", {true}, {false}},
        {"AskerB", "Watch a video?", "back", {true}, {false}},
        {"AskerA", "Buy the ring?", "no", {true, false}, {false}},
    };
    for (const Row& r : rows) {
        boxes->AskYesNo(r.question, asker(r.asker));
        // 0.6 s is 30 frames, which lets the box open before it is checked and answered.
        u.run(0.6f);
        EXPECT_TRUE(shown("YesNo")) << r.question;
        EXPECT_EQ(box("YesNo").text->text, r.question);
        const std::string reply = r.reply;
        if (reply == "yes") box("YesNo").Validate();
        if (reply == "no") box("YesNo").Cancel();
        // pressBack sends Escape through the input map and runs two frames itself, while the other
        // two replies call the box directly.
        if (reply == "back") u.pressBack();
        u.run(0.8f);
        EXPECT_FALSE(shown("YesNo")) << r.question;
        // Both askers are compared after each reply, so an answer sent to the previous asker as
        // well would show up here.
        EXPECT_EQ(asker("AskerA").answers, r.answersA) << r.question;
        EXPECT_EQ(asker("AskerB").answers, r.answersB) << r.question;
    }
}

TEST_F(Boxes, TheOkBoxAnswersNoOneAndTakesTheLatestTextWhileOpening) {
    // A yes/no question is answered first so that there is an earlier asker the OK box could
    // wrongly call back. Without it the last check would prove nothing.
    boxes->AskYesNo("Buy the bow?", asker("AskerA"));
    u.run(0.6f);
    box("YesNo").Validate();
    u.run(0.8f);

    boxes->ShowOkMessage("You won 50 coins");
    // Five frames are 0.1 s, so the second message arrives while the box is still opening.
    u.step(5);
    box("Ok").DisplayMessage("You won 80 coins");  // the open is ignored, the text is not
    EXPECT_EQ(box("Ok").text->text, "You won 80 coins");
    u.run(0.6f);
    box("Ok").Validate();
    u.run(0.8f);
    EXPECT_FALSE(shown("Ok"));
    EXPECT_EQ(asker("AskerA").answers, std::vector<bool>{true}) << "the OK box has no callback";
}

TEST_F(Boxes, CoinsGivenWithTheEffectShowTheirMessageOnTheOkBox) {
    const int before = u.cw.game().coins;
    // The test does not call the box itself: the message has to travel from the coin grant to the
    // OK box of the loaded scene.
    u.cw.game().AddCoinsWithEffect(15);
    u.run(0.6f);
    EXPECT_EQ(u.cw.game().coins, before + 15);
    EXPECT_TRUE(shown("Ok"));
    EXPECT_EQ(box("Ok").text->text, "You earned 15 coins !");
}

TEST_F(Boxes, TheInstanceIsLookedUpAgainAfterASceneChange) {
    u.load(R"({"name": "Empty", "components": {}})");
    // The new scene has no manager, so the lookup must give null and not the one found in SetUp.
    // The boxes member still holds that old pointer, so this test works only with what instance
    // returns.
    EXPECT_EQ(DialogBoxManager::instance(u.world()), nullptr);
    u.load(R"({"name": "Boxes2", "components": {"DialogBoxManager": {}}})");
    DialogBoxManager* found = DialogBoxManager::instance(u.world());
    ASSERT_NE(found, nullptr);
    // The name shows that the manager found belongs to the scene loaded last.
    EXPECT_EQ(found->gameObject().name(), "Boxes2");
}

// Uses a plain TEST because the fixture's SetUp loads a DialogBoxManager, and the record would
// then exist before the first check could see it missing.
TEST(BoxesRecord, ExistsOnceTheBoxManagerWakesBeforeAnyPressAsksForIt) {
    // A press asking for the boxes runs while the World walks its subsystems' input, where
    // adding the record as a new subsystem would move the list under the walk.
    UiWorld u;
    u.load(R"({"name": "Empty", "components": {}})");
    EXPECT_EQ(u.world().subsystem<UiScene>(), nullptr);
    u.load(R"({"name": "Boxes", "components": {"DialogBoxManager": {}}})");
    EXPECT_NE(u.world().subsystem<UiScene>(), nullptr);
}

}  // namespace
}  // namespace fm::test
