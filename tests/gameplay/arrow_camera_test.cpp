// The recorded flight and the arrow camera: the replay follows the path the arrow flew, a
// three-star ending rides the last arrow in slow motion, the back key or a click skips it.
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/ArrowCamera.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/FL_LevelResultController.h"
#include "gameplay/ReplayShotButton.h"
#include "gameplay/ShotRecorder.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <memory>
#include <vector>

namespace fm::test {
namespace {

// cameraTransform() looks the camera up as CameraNotVR/Camera, so both names must stay as they
// are. With these offsets the camera rests at (0, 1.7, -0.1) in the world.
const char* const kCameraRig = R"({"name": "CameraNotVR", "transform": {"position": [0, 1.5, 0]},
    "children": [{"name": "Camera", "transform": {"position": [0, 0.2, -0.1]}}]})";

// A result dialog whose row holds the level's replay button, labelled, as the level's has.
const char* const kResultDialog = R"({"name": "Result", "components": {"RectTransform": {},
    "FL_LevelResultController": {"panel": "./Panel"}},
  "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}},
    "children": [{"name": "Containing", "children": [{"name": "Buttons", "children": [
      {"name": "ButtonReplay", "components": {"RectTransform": {}, "Button": {}},
       "children": [{"name": "Label", "components": {"RectTransform": {},
                     "Text": {"text": "Replay"}}}]}]}]}]}]})";

/// A range with a wooden wall 20 m ahead, a session with `targets` target(s) and the arrow
/// camera; arrows fly from the archer's spot across a 4 m/s crosswind.
struct CameraRange {
    std::unique_ptr<GameplayWorld> g = std::make_unique<GameplayWorld>();
    // Borrowed: the world that g holds owns the Input once the constructor is done, so this
    // pointer is good only as long as g.
    eng::Input* input = nullptr;

    // The TestArrow template is added before the level that names it as the camera's ghost. There
    // is a single SimpleTarget under Targets, so one point is enough to end the session, which
    // finishWith() relies on.
    CameraRange() {
        g->loadManagers();
        addTestArrow(*g);
        g->loadLevel(std::string(kCameraRig) + ", " + levelParameters(6) + R"(,
            {"name": "Session", "components": {"ArcherLevelController": {}, "CalculateScore": {}}},
            {"name": "Targets", "tag": "TargetParent", "children": [
              {"name": "T", "components": {"SimpleTarget": {}}}]},
            {"name": "Wall", "tag": "Wood", "transform": {"position": [0, 1, 20]},
             "components": {"BoxCollider": {"size": [20, 20, 0.5]}}},
            {"name": "Wind", "components": {"Wind": {"mode": "constant", "strength": 4}}},
            {"name": "Hud", "components": {"ArrowCamera": {"ghost": "TestArrow"}}}, )" +
                     kResultDialog);
        auto owned = std::make_unique<eng::Input>();
        // The raw pointer is taken before the move, because owned is empty afterwards.
        input = owned.get();
        g->world().addSubsystem(std::move(owned));
    }
    ArcherLevelController& session() {
        return *g->find("Session")->getComponent<ArcherLevelController>();
    }
    ArrowCamera& camera() { return *g->find("Hud")->getComponent<ArrowCamera>(); }
    eng::Transform& cameraTransform() { return g->find("CameraNotVR/Camera")->transform(); }
    /// Fires an arrow up the range and steps until it sticks; the positions it went through,
    /// read from the arrow itself after each step.
    std::vector<eng::Vec3> shootAndLand() {
        // The arrow is turned along the same direction as its velocity, slightly upwards, to reach
        // the wall in spite of its drop. From z = 0.5 to the wall's face at 19.75 is 19.25 m, at
        // about 35.8 m/s roughly 0.54 s or 27 steps of 0.02 s, well inside the loop's limit of
        // 100.
        eng::GameObject& arrow =
            g->world().instantiate(*g->world().templates().get("TestArrow"),
                                   eng::Vec3(0, 1.5f, 0.5f), eng::math::lookRotation({0, 0.1f, 1}));
        auto& body = arrow.addComponent<eng::Rigidbody>();
        body.setMass(0.05f);
        // At 36 m/s the arrow moves 0.72 m in a 0.02 s step, more than the wall's 0.5 m thickness,
        // so checking only where each step ends could miss the wall.
        body.setCollisionDetection(eng::Rigidbody::Detection::Continuous);
        body.setVelocity(glm::normalize(eng::Vec3(0, 0.1f, 1)) * 36.0f);
        auto* manager = arrow.getComponent<ArrowManager>();
        manager->Shot();
        // The launch position is the first entry, before any step, so the path has one entry more
        // than the steps taken. The recorder's sample count is compared with this size.
        std::vector<eng::Vec3> path{arrow.transform().position()};
        for (int i = 0; i < 100 && !manager->hitOnce; ++i) {
            g->step();
            path.push_back(arrow.transform().position());
        }
        // This has to be an EXPECT: gtest's ASSERT macros return without a value and don't compile
        // in a function that returns a vector.
        EXPECT_TRUE(manager->hitOnce) << "the arrow should have stuck in the wall";
        return path;
    }
    // The key goes down for one step. Its release is only queued, and no step follows it here, so
    // callers see the state right after the press.
    void press(eng::Key key) {
        input->queue({eng::InputEvent::Type::KeyDown, static_cast<int>(key)});
        g->step();
        input->queue({eng::InputEvent::Type::KeyUp, static_cast<int>(key)});
    }
    // Zero points ends the session directly with the target still standing, which gives no stars.
    // Otherwise the points themselves end it: the one target needs one point. The session must be
    // started before either.
    void finishWith(int points) {
        session().StartSession();
        if (points > 0)
            session().AddPoints(points);
        else
            session().SessionFinished();
    }
};

// Compares the two paths index by index over their common length and returns the largest gap in
// metres. Extra entries of the longer path are ignored and an empty path gives 0, so a caller has
// to check the sizes separately.
float farthest(const std::vector<eng::Vec3>& a, const std::vector<eng::Vec3>& b) {
    float worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, glm::length(a[i] - b[i]));
    return worst;
}

TEST(ShotReplay, TheReplayFollowsTheFlownPathWithinAMillimetre) {
    CameraRange range;
    const std::vector<eng::Vec3> flown = range.shootAndLand();
    const ShotRecorder& recorder = ShotRecorder::of(range.g->world());
    // Asserted first because farthest() would not notice missing or surplus samples at the end.
    ASSERT_EQ(recorder.lastShotSize(), flown.size());
    std::vector<eng::Vec3> recorded;
    for (std::size_t i = 0; i < recorder.lastShotSize(); ++i)
        recorded.push_back(recorder.lastShot()[i].position);
    EXPECT_LT(farthest(recorded, flown), 0.001f);
    EXPECT_GT(std::abs(flown.back().x), 0.05f) << "the crosswind should bend the path";

    // Played back: the arrow shown at each step's time is where the arrow was then.
    ASSERT_TRUE(range.camera().play());
    std::vector<eng::Vec3> shown;
    // Starts below zero so that the very first sample, at flight time 0, passes the t > lastTime
    // test.
    float lastTime = -1;
    for (int i = 0; i < 2000 && range.camera().playing(); ++i) {
        const float t = range.camera().flightTime();
        // Finds the recorded step nearest to the flight time. A time of 0.06 gives step 3 and is
        // compared; 0.05 lies 0.01 from the nearest sample, far over the 1e-4 margin, and is
        // passed over, since the camera then shows a point between two samples.
        const std::size_t step = static_cast<std::size_t>(std::lround(t / 0.02f));
        // The first condition keeps a clock that has not moved on from counting the same step
        // twice, and the last keeps the index inside flown.
        if (t > lastTime && std::abs(t - step * 0.02f) < 1e-4f && step < flown.size()) {
            EXPECT_LT(glm::length(range.camera().shownPosition() - flown[step]), 0.001f) << step;
            shown.push_back(flown[step]);
        }
        lastTime = t;
        range.g->step();
    }
    EXPECT_FALSE(range.camera().playing());
    // Without this the test could pass with no position compared at all, as the check in the loop
    // runs only for times that fall on a sample.
    EXPECT_GT(shown.size(), 3u) << "the replay should pass through several recorded steps";
}

TEST(ShotReplay, ALaterShotReplacesTheLastOnlyOnceItHasLanded) {
    CameraRange range;
    const std::vector<eng::Vec3> first = range.shootAndLand();
    ShotRecorder& recorder = ShotRecorder::of(range.g->world());
    // begin() takes the time between samples and returns the id that record() and end() need. This
    // flight is fed by hand, with no arrow in the world.
    const int second = recorder.begin(0.02f);
    recorder.record(second, {9, 9, 9}, eng::math::identity());
    EXPECT_EQ(recorder.lastShotSize(), first.size()) << "a flight still recorded is not shown";
    recorder.end(second - 1);  // an older arrow landing late ends nothing
    EXPECT_TRUE(recorder.recording());
    recorder.end(second);
    // The single sample recorded above has now replaced the whole first flight.
    EXPECT_EQ(recorder.lastShotSize(), 1u);
}

TEST(ArrowCameraEnding, OnlyAThreeStarEndingRidesTheLastArrow) {
    struct Case {
        const char* name;
        int points;
        bool rides;
    };
    const Case cases[] = {{"all targets hit with one shot or fewer: three stars", 1, true},
                          {"ended with the target standing: no stars", 0, false}};
    for (const Case& c : cases) {
        CameraRange range;
        // Both cases fly a real arrow first, so that a missing ride in the second comes from the
        // stars and not from having no flight to show.
        range.shootAndLand();
        const eng::Vec3 before = range.cameraTransform().position();
        range.finishWith(c.points);
        range.g->step();
        EXPECT_EQ(range.camera().playing(), c.rides) << c.name;
        // The ride has begun after one step; the extra three give the camera time to leave its
        // place and the clock time to slow.
        range.g->step(3);
        EXPECT_EQ(range.cameraTransform().position() != before, c.rides) << c.name;
        EXPECT_EQ(eng::Time::timeScale() < 1, c.rides) << c.name;
    }
}

TEST(ArrowCameraEnding, ItWaitsForTheLastArrowToLandThenPlaysItsFlight) {
    CameraRange range;
    ShotRecorder& recorder = ShotRecorder::of(range.g->world());
    // The last target is hit while its arrow still flies: the ride starts once it lands.
    const int flying = recorder.begin(0.02f);
    for (int i = 0; i < 10; ++i)
        recorder.record(flying, {0, 1, float(i)}, eng::math::identity());
    range.finishWith(1);
    // One step is enough to start the ride when a landed flight is at hand, so after two steps it
    // is the open recording that holds it back.
    range.g->step(2);
    EXPECT_TRUE(range.camera().waitingForLanding());
    EXPECT_FALSE(range.camera().playing());
    recorder.end(flying);
    range.g->step();
    EXPECT_TRUE(range.camera().playing());
}

TEST(ArrowCameraEnding, TimeSlowsToAFifthThenComesBackAndTheCameraReturns) {
    CameraRange range;
    range.shootAndLand();
    const eng::Vec3 home = range.cameraTransform().localPosition();
    range.finishWith(1);
    float slowest = 1;
    int frames = 0;
    // The ride is not yet playing before the first step, so the first two frames run regardless;
    // after that the loop lasts as long as the ride does. The limit of 1000 stops a ride that does
    // not end from hanging the test.
    for (; frames < 1000 && (frames < 2 || range.camera().playing()); ++frames) {
        range.g->step();
        slowest = std::min(slowest, eng::Time::timeScale());
    }
    EXPECT_NEAR(slowest, 0.2f, 0.01f);
    EXPECT_FALSE(range.camera().playing());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(range.cameraTransform().localPosition(), home);
    // The whole flight was shown: it ends at the wall.
    EXPECT_NEAR(range.camera().shownPosition().z, 19.75f, 0.1f);
}

TEST(ArrowCameraEnding, TheBackKeyOrAClickSkipsTheRideAtOnce) {
    for (bool click : {false, true}) {
        CameraRange range;
        range.shootAndLand();
        const eng::Vec3 home = range.cameraTransform().localPosition();
        range.finishWith(1);
        // Far enough in for the ride to be running and the camera moved, yet at most 0.1 s of
        // flight even at full speed.
        range.g->step(5);
        ASSERT_TRUE(range.camera().playing());
        if (click) {
            range.input->queue({eng::InputEvent::Type::PointerDown, 0, eng::kMousePointer});
            range.g->step();
        } else {
            range.press(eng::Key::Escape);
        }
        EXPECT_FALSE(range.camera().playing()) << (click ? "click" : "escape");
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_EQ(range.cameraTransform().localPosition(), home);
        // The whole flight takes about 0.54 s, and the six steps run so far can cover at most 0.12
        // s of it, so 0.3 separates a skip from a ride played out.
        EXPECT_LT(range.camera().flightTime(), 0.3f) << "skipped well before the flight's end";
    }
}

TEST(ArrowCameraEnding, APauseHoldsTheRideAndKeepsItsStoppedClockWhenSkipped) {
    CameraRange range;
    range.shootAndLand();
    range.finishWith(1);
    range.g->step(10);
    ASSERT_TRUE(range.camera().playing());
    eng::Time::setTimeScale(0);  // as the pause panel does in a timed level
    const float held = range.camera().flightTime();
    range.g->step(10);
    // Compared exactly: with the clock stopped no flight time at all may pass. The next check
    // shows that the ride does not write its own slow scale over the pause's zero.
    EXPECT_EQ(range.camera().flightTime(), held);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    range.press(eng::Key::Escape);
    EXPECT_FALSE(range.camera().playing());
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the pause's clock is not restarted by the skip";
    // The scale is set through eng::Time and not through the range, so it is put back by hand to
    // keep the stop from reaching later tests.
    eng::Time::setTimeScale(1);
}

TEST(ReplayLastShot, TheResultDialogReplaysTheLastFlightOutOfTheWayAndComesBack) {
    CameraRange range;
    eng::Transform& row = range.g->find("Result")->transform();
    // Looked up before any arrow has flown, so the button has to exist from the start and only its
    // active flag depends on a flight.
    eng::Transform* made =
        row.find("Panel/Containing/Buttons/" + std::string(ReplayShotButton::kName));
    ASSERT_NE(made, nullptr) << "the dialog should add the button beside its replay button";
    EXPECT_EQ(made->find("Label")->gameObject().getComponent<eng::Text>()->text,
              "Replay last shot");
    EXPECT_FALSE(made->gameObject().activeSelf()) << "no flight yet, nothing to replay";

    range.shootAndLand();
    auto* dialog = range.g->find("Result")->getComponent<FL_LevelResultController>();
    dialog->ShowLevelResults("Level 1", 2, 0, "1 / 1", "1 / 6", 0);
    // Gives the dialog time to open its panel and the replay button time to notice the landed
    // flight.
    range.g->step(20);
    eng::GameObject& panel = row.find("Panel")->gameObject();
    ASSERT_TRUE(panel.activeSelf());
    ASSERT_TRUE(made->gameObject().activeSelf());
    auto* button = made->gameObject().getComponent<eng::Button>();
    ASSERT_TRUE(button->interactable);

    // The event is invoked directly, without a pointer, so the button being active and
    // interactable is asserted separately above. No step runs before the next checks: the ride
    // must start and the panel hide within this call.
    button->onClick.invoke();
    EXPECT_TRUE(range.camera().playing());
    EXPECT_FALSE(panel.activeSelf()) << "the dialog steps aside for the flight";
    range.g->stepUntil([&] { return !range.camera().playing(); }, 1000);
    EXPECT_FALSE(range.camera().playing());
    EXPECT_TRUE(panel.activeSelf()) << "and is back once it has been shown";
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
}  // namespace fm::test
