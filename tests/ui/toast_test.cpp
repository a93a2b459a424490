// The toast of the run: its display time, its own bar and a scene's registered area.
#include "ui_world.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/world.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/text.h"
#include "ui/NotificationManager.h"
#include "ui/NotificationTester.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

class Toast : public ::testing::Test {
protected:
    void SetUp() override {
        u.load(R"({"name": "Tester", "components": {"NotificationTester": {}}})");
        // The toast sits on the managers object and not in the scene text above, which holds only
        // the tester.
        toast = NotificationManager::of(u.world());
        ASSERT_NE(toast, nullptr) << "the managers template carries the toast";
    }
    // Puts the recorder on the toast's own object, so the returned reference is still good after
    // another scene is loaded.
    RecordingArea& areaOnManagers() {
        auto& area = toast->gameObject().addComponent<RecordingArea>();
        toast->SetNotificationArea(&area);
        return area;
    }

    UiWorld u;
    NotificationManager* toast = nullptr;
};

// The first toast would close at 5 s and the second at 3 + 5 = 8 s. At 7.9 s the log must hold no
// close, which shows that the second display called off the first one's. By 8.1 s there is exactly
// one.
TEST_F(Toast, ASecondToastThreeSecondsLaterStaysFiveSecondsFromItsOwnDisplay) {
    RecordingArea& area = areaOnManagers();
    toast->DisplayNotification("First");
    u.run(3);
    toast->DisplayNotification("Second");
    u.run(4.9f);
    EXPECT_EQ(area.log, (std::vector<std::string>{"show:First", "show:Second"}));
    u.run(0.2f);
    ASSERT_EQ(area.log, (std::vector<std::string>{"show:First", "show:Second", "close"}));
    // The tolerance is a little more than one frame of 0.02 s, since a close can only happen on a
    // frame.
    EXPECT_NEAR(area.times[2] - area.times[1], 5.0, 0.03);
    u.run(6);
    EXPECT_EQ(area.log.size(), 3u) << "the first toast's close was cancelled";
}

TEST_F(Toast, ItsOwnBarShowsTheTesterAndTheAchievementsToast) {
    EXPECT_EQ(registryManager<INotification>(u.world()), toast)
        << "the achievements find the toast through the registry";
    u.get<NotificationTester>("Tester").ShowNotification();
    // No area is registered in this test, so the toast writes to its own bar. Both text components
    // must hold the same string.
    EXPECT_EQ(toast->_text->text, "This is a test !");
    EXPECT_EQ(toast->_textSizeFitter->text, "This is a test !");
    u.run(1);
    EXPECT_FLOAT_EQ(toast->_anim->shown(), 1) << "the bar moved in";
    // Together with the second above, 5.5 s have passed, which leaves half a second after the five
    // for the bar to move out.
    u.run(4.5f);
    EXPECT_FLOAT_EQ(toast->_anim->shown(), 0) << "the bar moved out after five seconds";
}

TEST_F(Toast, ARegisteredAreaIsDroppedWhenASceneIsLoaded) {
    RecordingArea& area = areaOnManagers();  // on the managers object, so it survives the load
    u.load(R"({"name": "Other", "components": {}})");
    toast->DisplayNotification("Achievement unlocked");
    // The recorder still exists, so an empty log means that the toast no longer sends to it. The
    // text lands on the toast's own bar instead.
    EXPECT_TRUE(area.log.empty());
    EXPECT_EQ(toast->_text->text, "Achievement unlocked");
}

}  // namespace
}  // namespace fm::test
