// The mine cart on small tracks: what each piece does, composed turns, reversing, the time
// scale, and the track check.
#include "adventure/cart/RailTrackChecks.h"
#include "cart_world.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

using Rot = MineCartManager::ROTATION;

// At speed 2 and 50 frames a second a turn of 5.3 units takes 133 frames.
constexpr int kTurnFrames = 133;

// The gap is taken the short way round, so headings of 359.99 and 0 differ by 0.01 and not by
// nearly a full circle.
float angleGap(float a, float b) {
    return std::abs(eng::math::deltaAngle(a, b));
}

// Each row drives the cart into one real volume through the physics, with no handler called by
// hand. The cart covers 2 x 0.02 = 0.04 units a frame, so the first 40 frames take it 1.6 units,
// past the piece at z = 1.
TEST(MineCart, EachPieceKindDoesWhatItsNameSays) {
    struct Row {
        const char* volume;
        bool joinsPiece;
        bool running;
        float heading;
        int snappedAxis;  // local axis set to 1 after the turn, -1 for none
    };
    const Row rows[] = {
        {"Rail", true, true, 0, -1},
        {"RailStop", false, false, 0, -1},
        {"RailStopEnd", false, false, 0, -1},
        {"RailCurveRight", true, true, 90, 1},
        {"RailCurveLeft", true, true, 270, 0},
        {"RailCurveRightX", true, true, 0, -1},  // curves match exactly: a straight piece
        {"Rail Stop", true, true, 0, -1},        // not a stop: the cart drives on
        {"Mine", false, true, 0, -1},            // not a rail piece at all
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.volume);
        CartWorld w;
        w.load({{row.volume, {0, 0, 1}}});
        MineCartManager& cart = w.cart();
        w.step(40);
        // Stepping singly stops on the very frame the turn ends. Part of the turn is already done
        // by now, so `kTurnFrames` is a sufficient limit, and it keeps a turn that never ends from
        // hanging the test.
        for (int i = 0; i < kTurnFrames && cart.rotating != Rot::NONE; ++i)
            w.step();
        if (row.snappedAxis >= 0) {
            // On the frame the turn ends, before the cart drives on along the new axis.
            eng::Vec3 local = cart.transform().localPosition();
            EXPECT_FLOAT_EQ(local[row.snappedAxis], 1);
            EXPECT_FLOAT_EQ(local.z, cart.railPos.z);
        }
        w.step(40);
        eng::Transform* parent = cart.transform().parent();
        // A cart that joined no piece may have no parent at all, which counts here as not joined.
        EXPECT_EQ(parent && parent->gameObject().name() == "Piece0", row.joinsPiece);
        EXPECT_EQ(cart.isRunning, row.running);
        EXPECT_EQ(cart.getComponent<eng::AudioSource>()->isPlaying(), row.running);
        EXPECT_EQ(w.tw.find("Smoke") != nullptr, row.running) << "smoke shown while running";
        EXPECT_LT(angleGap(w.heading(), row.heading), 0.01f);
        EXPECT_EQ(cart.rotating, Rot::NONE);
        if (!row.running) {
            // The volume is 0.2 deep around z = 1, so its near face is at 0.9; the cart's box
            // reaches 0.1 ahead of its centre, so they touch with the cart at 0.8.
            EXPECT_NEAR(cart.transform().position().z, 0.8f, 0.1f);
        }
    }
}

// The pieces lie 50 units below the track, out of the cart's reach, so that the test alone decides
// when each volume is entered. Two separate pieces are needed because a repeated volume of one
// piece is ignored.
TEST(MineCart, ASecondRightCurveTurnsOnFromTheFirstTargetWhateverItsProgress) {
    // All three counts are below the 133 frames of a full turn, so the second curve arrives while
    // the first is unfinished.
    for (int framesBetween : {1, 40, 120}) {
        SCOPED_TRACE(framesBetween);
        CartWorld w;
        w.load({{"RailCurveRight", {0, -50, 0}}, {"RailCurveRight", {0, -50, 0}}});
        MineCartManager& cart = w.cart();
        cart.onTriggerEnter(w.volume(0));
        w.step(framesBetween);
        cart.onTriggerEnter(w.volume(1));
        // The new target builds on the old target, 90 + 90 = 180, and not on the heading reached
        // so far.
        EXPECT_LT(angleGap(eng::math::eulerAngles(cart.targetRot).y, 180), 0.01f);
        EXPECT_EQ(cart.t, 0);
        w.step(kTurnFrames + 2);
        EXPECT_EQ(cart.rotating, Rot::NONE);
        EXPECT_LT(angleGap(w.heading(), 180), 0.01f);
    }
}

// Left then right forms an S-bend. The loop stops with about 30 degrees of the left turn lacking,
// at a heading near 300; the right curve then turns only 90 - 30 = 60 degrees, which ends at 360,
// the first heading.
TEST(MineCart, ACurveEnteredMidTurnTurnsByWhatTheFirstLackedAfterAShortStraightRun) {
    CartWorld w;
    w.load({{"RailCurveLeft", {0, -50, 0}}, {"RailCurveRight", {0, -50, 0}}});
    MineCartManager& cart = w.cart();
    cart.onTriggerEnter(w.volume(0));
    w.step(1);
    while (angleGap(w.heading(), 270) > 30)
        w.step(1);
    const float lacking = angleGap(w.heading(), 270);
    const float entered = w.heading();
    cart.onTriggerEnter(w.volume(1));
    EXPECT_EQ(cart.rotating, Rot::RIGHT);
    // Negative progress is the straight run: the heading holds until `t` passes 0, which is 0.1 x
    // 5.3 = 0.53 units of travel.
    EXPECT_FLOAT_EQ(cart.t, -0.1f);
    EXPECT_NEAR(eng::math::deltaAngle(entered, eng::math::eulerAngles(cart.targetRot).y),
                90 - lacking, 0.01f);
    // 0.1 of progress at 2 x 0.02 / 5.3 a frame: 13 frames held, turning on the 14th.
    w.step(13);
    // Thirteen frames add about 0.098 to `t`, just short of 0; the fourteenth brings it to about
    // 0.006.
    EXPECT_FLOAT_EQ(w.heading(), entered);
    w.step(1);
    EXPECT_GT(eng::math::deltaAngle(entered, w.heading()), 0);
    // From -0.1 to 1 takes 146 frames. Fourteen have run, so these 135 are enough to finish.
    w.step(kTurnFrames + 2);
    EXPECT_EQ(cart.rotating, Rot::NONE);
    EXPECT_LT(angleGap(w.heading(), 0), 0.01f) << "an S-bend comes back to the first heading";
}

// After 30 frames `t` is about 0.23. A restart would show as 0 and a second curve as a target of
// 180, so exact equality rules out both.
TEST(MineCart, ASecondVolumeOfTheSamePieceChangesNothing) {
    CartWorld w;
    w.load({{"RailCurveRight", {0, -50, 0}}});
    MineCartManager& cart = w.cart();
    cart.onTriggerEnter(w.volume(0));
    w.step(30);
    const float t = cart.t;
    const eng::Quat target = cart.targetRot;
    cart.onTriggerEnter(w.volume(0));
    EXPECT_EQ(cart.t, t);
    EXPECT_EQ(cart.targetRot, target);
}

// The turn begins again from the present heading, so the angle still lacking is spread over a
// whole turn's length. The target stays at 90 because a straight piece adds no angle.
TEST(MineCart, AStraightPieceEnteredMidTurnRestartsTheTurnTowardTheSameTarget) {
    CartWorld w;
    w.load({{"RailCurveRight", {0, -50, 0}}, {"Rail", {0, -50, 0}}});
    MineCartManager& cart = w.cart();
    cart.onTriggerEnter(w.volume(0));
    w.step(60);
    const float heading = w.heading();
    cart.onTriggerEnter(w.volume(1));
    EXPECT_EQ(cart.t, 0);
    EXPECT_EQ(cart.rotating, Rot::RIGHT);
    EXPECT_LT(angleGap(eng::math::eulerAngles(cart.initRot).y, heading), 0.01f);
    EXPECT_LT(angleGap(eng::math::eulerAngles(cart.targetRot).y, 90), 0.01f);
}

TEST(MineCart, InverseSenseDrivesBackAndUndoesATurnInProgress) {
    CartWorld w;
    w.load({{"RailCurveRight", {0, -50, 0}}});
    MineCartManager& cart = w.cart();
    w.step(50);
    const float z = cart.transform().position().z;
    cart.InverseSense();
    EXPECT_EQ(cart.speed, -2);
    // The smoke is turned about as well, so that it faces the other way when the cart runs
    // backwards.
    EXPECT_NEAR(eng::math::eulerAngles(w.tw.find("Smoke")->transform().rotation()).y, 180, 0.01f);
    w.step(50);
    EXPECT_NEAR(cart.transform().position().z, z - 2, 1e-3f) << "50 frames at 2 back";

    // Back to forward speed before the curve is entered, so that the turn first gains progress and
    // then loses it.
    cart.InverseSense();
    cart.onTriggerEnter(w.volume(0));
    w.step(60);
    cart.InverseSense();
    // As many frames back as forward bring `t` from about 0.45 to 0, within rounding.
    w.step(60);
    EXPECT_NEAR(cart.t, 0, 1e-4f);
    EXPECT_LT(angleGap(w.heading(), 0), 0.01f) << "the turn ran back to where it began";
    // 200 frames are more than a whole turn takes, so a turn that could finish in reverse, or
    // swing past its starting heading, would show up here.
    w.step(200);
    EXPECT_EQ(cart.rotating, Rot::RIGHT) << "a reversed turn never completes";
    EXPECT_LT(angleGap(w.heading(), 0), 0.01f);
}

// The expected distance is 100 x 0.04 x the scale, so 0.5 gives 2 units. A scene without
// LevelParameters must match a scale of 1.
TEST(MineCart, DistanceFollowsTheTimeScaleFrameByFrameWithoutCompounding) {
    struct Row {
        float timeScale;  // 0: no LevelParameters in the scene
        float distance;   // after 100 frames at speed 2
    };
    const Row rows[] = {{0.5f, 2}, {1, 4}, {2, 8}, {0, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.timeScale);
        CartWorld w;
        w.load({}, 2, row.timeScale);
        const float z0 = w.cart().transform().position().z;
        w.step(100);
        EXPECT_NEAR(w.cart().transform().position().z - z0, row.distance, 1e-3f);
        // The second hundred frames must cover as much as the first; a scale multiplied into an
        // already scaled speed would break the doubling.
        w.step(100);
        EXPECT_NEAR(w.cart().transform().position().z - z0, 2 * row.distance, 1e-3f);
    }
}

// A scale of 2 gives 5.3 x 2 = 10.6. The big cart comes first in the scene, so a base changed in
// place would spoil the small cart's 5.3, and the second load would catch a value carried over
// from the first.
TEST(MineCart, TheTurnDistanceIsTakenFromTheBaseForEveryCartAndEveryStart) {
    CartWorld w;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        w.tw.loadScene("Carts", R"({"objects": [
            {"name": "Big", "transform": {"scale": [2, 2, 2]},
             "components": {"MineCartManager": {}}},
            {"name": "Small", "components": {"MineCartManager": {}}}]})");
        w.step();
        EXPECT_FLOAT_EQ(w.tw.find("Big")->getComponent<MineCartManager>()->timeFactor, 10.6f);
        EXPECT_FLOAT_EQ(w.tw.find("Small")->getComponent<MineCartManager>()->timeFactor, 5.3f);
    }
}

// Extra letters are accepted after "Rail", since "Rail2" is still a straight piece, but not after
// a curve's name: the cart would drive straight over "RailCurveLeft2". The last row repeats a
// reported name with the trigger flag off, which must silence the report.
TEST(RailTrackCheck, ReportsVolumesTheCartWouldReadAsAnotherKind) {
    struct Row {
        const char* volume;
        bool trigger;
        bool reported;
    };
    const Row rows[] = {
        {"Rail", true, false},
        {"RailStop", true, false},
        {"RailStopEnd", true, false},
        {"RailCurveRight", true, false},
        {"RailCurveLeft", true, false},
        {"Rail2", true, false},
        {"RailCurveright", true, true},
        {"Rail Stop", true, true},
        {"RailCurveLeft2", true, true},
        {"rail_curve_left", true, true},
        {"rail", true, true},
        {"RailCurve", true, true},
        {"Mine", true, false},
        {"RailCurveright", false, false},  // a solid rail model, not a volume
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.volume);
        CartWorld w;
        w.tw.loadScene("Check", std::string(R"({"objects": [{"name": "Piece", "children": [
            {"name": ")") + row.volume +
                                    R"(", "components": {"BoxCollider": {"isTrigger": )" +
                                    (row.trigger ? "true" : "false") + "}}}]}]}");
        w.step();
        std::vector<std::string> problems;
        checkRailTrack(*w.tw.find("Piece"), "Track.scene.json", problems);
        // An assertion that ends the test is needed here, because the lines below read
        // `problems[0]`.
        ASSERT_EQ(problems.size(), row.reported ? 1u : 0u);
        if (row.reported) {
            // The message must begin its location with the file name passed in, followed by the
            // path from the root, as in "Track.scene.json: Piece/RailCurveright".
            EXPECT_NE(problems[0].find(std::string("Track.scene.json: Piece/") + row.volume),
                      std::string::npos)
                << problems[0];
        }
    }
    EXPECT_EQ(intendedRailPiece("RailCurveright"), "RailCurveRight");
    EXPECT_EQ(intendedRailPiece("Rail Stop"), "RailStop");
    // A name that fits both curves yields both suggestions. Only the inner quotes are in the
    // result, so it reads correctly between an outer pair.
    EXPECT_EQ(intendedRailPiece("Railcurve"), "RailCurveRight\" or \"RailCurveLeft");
}

}  // namespace
}  // namespace fm::test
