// The two-state movers and the pendulum: their ease, legs, loop modes, and how they follow
// physics time and the level's time scale.
#include "adventure/motion/AutoSwing.h"
#include "adventure/motion/MotionEase.h"
#include "adventure/motion/RotationAnimation.h"
#include "adventure/motion/Translation.h"
#include "motion_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(MotionEase, SmoothstepIsClampedAndSymmetricAroundTheMiddle) {
    struct Row {
        float t, h;
    };
    // The curve is t²(3 − 2t): at 0.25 that is 0.0625 × 2.5 = 0.15625, and the value at 0.75 is
    // one minus that. The rows at -1 and 3 show the clamp at both ends.
    for (const Row& r : {Row{-1, 0}, Row{0, 0}, Row{0.25f, 0.15625f}, Row{0.5f, 0.5f},
                         Row{0.75f, 0.84375f}, Row{1, 1}, Row{3, 1}})
        EXPECT_FLOAT_EQ(smoothstep01(r.t), r.h) << "t = " << r.t;
}

TEST(MotionEase, TimeScaleIsOneOutsideALevel) {
    MotionWorld m;
    // The scene holds no LevelParameters object, which is what makes this "outside a level".
    m.load(counterObject());
    EXPECT_FLOAT_EQ(levelTimeScale(m.world()), 1);
}

// The door has no transform of its own and starts at the origin, which is also B, so the first leg
// to A is a real move and x alone tells the progress from 0 to 4. `fields` must not be empty, as a
// comma always precedes it.
std::string door(const std::string& fields) {
    return R"({"name": "A", "transform": {"position": [4, 0, 0]}},
              {"name": "B", "transform": {"position": [0, 0, 0]}},
              {"name": "Door", "components": {"Translation": {
                 "_pointA": "@/A", "_pointB": "@/B", "_finishAnimEvent": )" +
           countEvent() + ", " + fields + "}}}, " + counterObject();
}

float doorX(MotionWorld& m) {
    return m.object("Door").transform().position().x;
}

TEST(Translation, RoundWayGoesToAWaitsThenComesBackAndFinishesOnce) {
    MotionWorld m;
    // Speed is legs per second, so 0.5 makes each leg last two seconds, and half the time is also
    // half the way because the ease is symmetric.
    m.load(door(R"("_loop": "ROUND_WAY", "_pause": 1, "_speed": 0.5)"));
    m.stepSeconds(1);
    EXPECT_NEAR(doorX(m), 2, 0.15) << "half way after one of its two seconds";
    m.stepSeconds(1.06f);
    EXPECT_NEAR(doorX(m), 4, 0.01) << "at A after two seconds";
    // Now at about 2.86 s, just before the one-second pause that began at about 2 s runs out.
    m.stepSeconds(0.8f);
    EXPECT_NEAR(doorX(m), 4, 0.01) << "still pausing at A";
    EXPECT_EQ(m.counted(), 0);
    // At about 3.46 s the way back is some 0.46 s old, eased to roughly 13 percent, which puts the
    // door near 3.5.
    m.stepSeconds(0.6f);
    EXPECT_LT(doorX(m), 3.95f) << "on the way back once the pause is over";
    m.stepSeconds(2);
    EXPECT_NEAR(doorX(m), 0, 0.01) << "back at B";
    EXPECT_EQ(m.counted(), 1);
    // Four more seconds would hold another leg out, so a round way that started over would show
    // here.
    m.stepSeconds(4);
    EXPECT_NEAR(doorX(m), 0, 0.01);
    EXPECT_EQ(m.counted(), 1) << "the round way ends after the way back";
}

TEST(Translation, LoopKeepsGoingWithoutTheFinishEvent) {
    MotionWorld m;
    m.load(door(R"("_loop": "LOOP", "_speed": 2)"));
    int arrivalsAtA = 0, arrivalsAtB = 0;
    // The door begins at B, so nearB starts true and the start is not taken for an arrival.
    bool nearA = false, nearB = true;
    for (int frame = 0; frame < 150; ++frame) {
        m.step();
        const float x = doorX(m);
        // An arrival is the change from away to near. Comparing with the frame before counts it
        // once, though the door stays near the point for several frames.
        if (!nearA && x > 3.9f) ++arrivalsAtA;
        if (!nearB && x < 0.1f) ++arrivalsAtB;
        nearA = x > 3.9f;
        nearB = x < 0.1f;
    }
    EXPECT_GE(arrivalsAtA, 2) << "three seconds hold several half-second legs";
    EXPECT_GE(arrivalsAtB, 2);
    EXPECT_EQ(m.counted(), 0);
}

TEST(Translation, OneWayStartsOnlyAfterItsDelayAndAlternatesTargets) {
    MotionWorld m;
    m.load(door(R"("_startDelay": 1, "_speed": 2)"));
    m.stepSeconds(0.9f);
    EXPECT_FLOAT_EQ(doorX(m), 0) << "nothing moves before the start delay";
    // At 1.6 s in all: one second of delay, a half-second leg and a tenth to spare.
    m.stepSeconds(0.7f);
    // A leg's last step is the last one below t = 1, so a fast leg stops a little short.
    EXPECT_NEAR(doorX(m), 4, 0.03);
    EXPECT_EQ(m.counted(), 1);
    m.component<Translation>("Door").StartAnimation();
    m.stepSeconds(0.6f);
    EXPECT_NEAR(doorX(m), 0, 0.03) << "the second start goes to B";
    EXPECT_EQ(m.counted(), 2);
}

TEST(Translation, AMissingPointSkipsTheLeg) {
    MotionWorld m;
    m.load(R"({"name": "Door", "components": {"Translation": {"_speed": 2}}})");
    m.stepSeconds(1);
    EXPECT_EQ(m.object("Door").transform().position(), eng::Vec3(0, 0, 0));
    // The index is the choice of target, and a leg that was skipped must not switch it.
    EXPECT_EQ(m.component<Translation>("Door")._index, 0);
}

// One leg of speed 1 toward x = 4: where the door is after some seconds of frames of `dt`.
struct PaceRow {
    float timeScale, dt, seconds, expectedX;
    int finished;
};

TEST(Translation, FollowsPhysicsTimeTimesTheLevelTimeScale) {
    for (const PaceRow& r : {
             // Progress is speed × time scale × seconds, so 0.5 s at scale 1 and 0.25 s at scale 2
             // both reach the middle, x = 2. The first three rows vary only the frame length, and
             // scale 0 must hold the door still for good.
             PaceRow{1, 0.02f, 0.5f, 2, 0},
             PaceRow{1, 0.01f, 0.5f, 2, 0},
             PaceRow{1, 0.04f, 0.5f, 2, 0},
             PaceRow{1, 0.02f, 1.1f, 4, 1},
             PaceRow{2, 0.02f, 0.25f, 2, 0},
             PaceRow{2, 0.02f, 0.56f, 4, 1},
             PaceRow{0, 0.02f, 3, 0, 0},
         }) {
        SCOPED_TRACE("time scale " + std::to_string(r.timeScale) + ", frame " +
                     std::to_string(r.dt) + " s, after " + std::to_string(r.seconds) + " s");
        MotionWorld m;
        m.load(door(R"("_speed": 1)") + ", " + levelWithTimeScale(r.timeScale));
        m.stepSeconds(r.seconds, r.dt);
        // Half a second is not a whole number of 0.04 s frames. It becomes 0.48 or 0.52 s, which
        // moves x by about 0.12, and the tolerance covers that.
        EXPECT_NEAR(doorX(m), r.expectedX, 0.2f);
        EXPECT_EQ(m.counted(), r.finished);
    }
}

// As with door(), `fields` must not be empty.
std::string turner(const std::string& fields) {
    return R"({"name": "Turner", "components": {"RotationAnimation": {
                 "_fromRot": [0, 0, 0], "_toRot": [0, 90, 0], "_finishAnimEvent": )" +
           countEvent() + ", " + fields + "}}}, " + counterObject();
}

// The angle has no sign, so a turn the wrong way reads the same. Callers that care compare with
// the target orientation as well.
float degreesFrom(MotionWorld& m, const std::string& object, eng::Quat q) {
    return eng::math::angle(m.object(object).transform().localRotation(), q);
}

TEST(RotationAnimation, OneWayTurnsToItsTargetThenBackOnTheSecondStart) {
    MotionWorld m;
    m.load(turner(R"("_autoStart": false, "_speed": 2)"));
    m.stepSeconds(1);
    EXPECT_LT(degreesFrom(m, "Turner", eng::math::identity()), 0.01f) << "waits for a start";
    auto& turn = m.component<RotationAnimation>("Turner");
    turn.StartAnimation();
    m.stepSeconds(0.25f);
    // Speed 2 makes a half-second leg, so this is its middle. There one frame turns about 5.4°, so
    // the tolerance of 3° is less than a frame's worth.
    EXPECT_NEAR(degreesFrom(m, "Turner", eng::math::identity()), 45, 3);
    m.stepSeconds(0.35f);
    EXPECT_LT(degreesFrom(m, "Turner", eng::math::euler(0, 90, 0)), 0.5f);
    EXPECT_EQ(m.counted(), 1);
    turn.StartAnimation();
    m.stepSeconds(0.6f);
    EXPECT_LT(degreesFrom(m, "Turner", eng::math::identity()), 0.5f);
    EXPECT_EQ(m.counted(), 2);
}

TEST(RotationAnimation, TimeScaleZeroFreezesIt) {
    MotionWorld m;
    // No _autoStart is given and nothing calls StartAnimation(), so the turner starts by itself.
    // Two seconds are four times its leg, long enough for any movement to show.
    m.load(turner(R"("_speed": 2)") + ", " + levelWithTimeScale(0));
    m.stepSeconds(2);
    EXPECT_LT(degreesFrom(m, "Turner", eng::math::identity()), 0.01f);
    EXPECT_EQ(m.counted(), 0);
}

// A pendulum resting at a 30° pitch, swinging 160° about its own X axis.
struct SwingRow {
    float timeScale, seconds, degreesFromRest, tolerance;
};

TEST(AutoSwing, SwingsBetweenItsExtremesAboutItsOwnXAxis) {
    const eng::Quat rest = eng::math::euler(0, 30, 0);
    // Multiplying on the right swings about the object's own X axis. The other order would swing
    // about the world's X and end elsewhere, since the pendulum is turned at rest.
    const eng::Quat far = rest * eng::math::angleAxis(160, eng::math::right());
    // At scale 1 a full swing out and back takes four seconds, and scale 2 halves that. The
    // tolerance is wide at half way, where the pendulum is moving, and tight at the ends, where it
    // turns round.
    for (const SwingRow& r : {
             SwingRow{1, 1, 80, 8},
             SwingRow{1, 2, 160, 1},
             SwingRow{1, 3, 80, 8},
             SwingRow{1, 4, 0, 1},
             SwingRow{2, 1, 160, 1},
             SwingRow{2, 2, 0, 1},
             SwingRow{0, 2, 0, 0.01f},
         }) {
        SCOPED_TRACE("time scale " + std::to_string(r.timeScale) + ", after " +
                     std::to_string(r.seconds) + " s");
        MotionWorld m;
        m.load(R"({"name": "Pendulum", "transform": {"rotation": [0, 30, 0]},
                   "components": {"AutoSwing": {}}}, )" +
               levelWithTimeScale(r.timeScale));
        m.stepSeconds(r.seconds);
        EXPECT_NEAR(degreesFrom(m, "Pendulum", rest), r.degreesFromRest, r.tolerance);
        // An angle of 160° from rest fits a swing to either side, so the far pose is compared too.
        if (r.degreesFromRest == 160) {
            EXPECT_LT(degreesFrom(m, "Pendulum", far), 1);
        }
    }
}

}  // namespace
}  // namespace fm::test
