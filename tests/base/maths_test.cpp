// The maths helpers against values worked out by hand for the game's conventions.
#include "base/maths.h"
#include "base/random.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

// The tolerance applies to each coordinate, not to the distance between the points.
void expectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Two axes are needed to pin a rotation down, since forward alone would not show a roll about it.
struct EulerCase {
    Vec3 euler;
    Vec3 forwardAfter;  // where (0, 0, 1) goes
    Vec3 upAfter;       // where (0, 1, 0) goes
};

TEST(Maths, EulerRotatesAxesTheGameWay) {
    // Roll is applied first, then pitch, then yaw. For (90, 90, 0) the pitch takes up to (0, 0, 1)
    // and the yaw then takes that to (1, 0, 0). The other order would leave it at (0, 0, 1).
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // positive yaw turns right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll about forward
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch applied before yaw
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // roll applied first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Quat q = math::euler(c.euler);
        expectVec(q * Vec3(0, 0, 1), c.forwardAfter);
        expectVec(q * Vec3(0, 1, 0), c.upAfter);
    }
}

TEST(Maths, EulerAnglesReadBackInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {350, 5, 180}, {45, 270, 0}, {0, 0, 0}};
    const Vec3 expected[] = {{10, 20, 30}, {350, 340, 330}, {350, 5, 180}, {45, 270, 0}, {0, 0, 0}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        expectVec(math::eulerAngles(math::euler(cases[i])), expected[i], 2e-3f);
    }
    // Past the pitch pole the same rotation reads back with another triple.
    Quat q = math::euler(100, 0, 0);
    // A pitch of 100° is 10° past straight down, and reads back as 80° with yaw and roll both
    // 180°. The angle check shows that both triples mean the same rotation.
    Vec3 e = math::eulerAngles(q);
    EXPECT_LT(math::angle(math::euler(e), q), 0.01f);
    EXPECT_NEAR(e.x, 80, 1e-3f);
    EXPECT_NEAR(e.y, 180, 1e-3f);
    EXPECT_NEAR(e.z, 180, 1e-3f);
}

TEST(Maths, LookRotationPointsForwardAndKeepsUp) {
    // The last two directions are nearly and exactly parallel to up, where up no longer tells
    // which way is right. The result must still be free of roll.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, -1, 0.001f}, {0, 1, 0}};
    for (Vec3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        Quat q = math::lookRotation(d);
        expectVec(q * Vec3(0, 0, 1), glm::normalize(d), 1e-3f);
        // Right axis stays horizontal: no roll.
        EXPECT_NEAR((q * Vec3(1, 0, 0)).y, 0, 1e-3f);
    }
    // A zero vector has no direction, and the answer is no rotation instead of NaN.
    EXPECT_EQ(math::lookRotation(Vec3(0)), math::identity());
    expectVec(math::eulerAngles(math::lookRotation({1, 0, 0})), {0, 90, 0});
    expectVec(math::eulerAngles(math::lookRotation({0, -1, 1})), {45, 0, 0});
}

TEST(Maths, AngleHelpers) {
    struct Case {
        float a, b, delta;
    };
    // The result is the shortest signed turn from a to b, so 350 to 10 is +20 across zero. Exactly
    // half a turn comes out as +180, also when it starts from -90.
    for (const Case c : {Case{10, 30, 20},
                         {350, 10, 20},
                         {10, 350, -20},
                         {0, 180, 180},
                         {720, 10, 10},
                         {-90, 90, 180}}) {
        EXPECT_NEAR(math::deltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
    }
    // The result is not wrapped: 350 plus half of the 20° turn is 360, not 0.
    EXPECT_NEAR(math::lerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(math::lerpAngle(10, 350, 2), -10, 1e-4f);  // t clamped to 1
    EXPECT_NEAR(math::smoothStep(0, 10, 0.5f), 5, 1e-5f);
    // The ease gives 0.15625 at a quarter, times the span of 10.
    EXPECT_NEAR(math::smoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_NEAR(math::smoothStep(2, 4, 3), 4, 1e-5f);
    EXPECT_NEAR(math::repeat(-1, 360), 359, 1e-4f);
    EXPECT_NEAR(math::angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90, 1e-4f);
    EXPECT_NEAR(math::angle(math::euler(0, 30, 0), math::euler(0, 90, 0)), 60, 1e-3f);
    // Ties go to the even neighbour, so 2.5 goes down while 3.5 goes up.
    EXPECT_EQ(math::roundToEven(2.5f), 2.0f);
    EXPECT_EQ(math::roundToEven(3.5f), 4.0f);
}

TEST(Maths, QuaternionLerpIsNormalisedAndClamped) {
    Quat a = math::euler(0, 0, 0), b = math::euler(0, 90, 0);
    Quat mid = math::lerp(a, b, 0.5f);
    // The plain average of these two quaternions has length cos 22.5° ≈ 0.92, so this fails if the
    // result is not normalised.
    EXPECT_NEAR(glm::length(mid), 1, 1e-5f);
    EXPECT_NEAR(math::eulerAngles(mid).y, 45, 1e-3f);
    EXPECT_LT(math::angle(math::lerp(a, b, 3), b), 1e-3f);
    EXPECT_NEAR(math::eulerAngles(math::slerp(a, b, 0.25f)).y, 22.5f, 1e-3f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // The |= always evaluates its right side, so c is drawn once a round like a and b and the
        // three stay in step.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);

    Random r(7);
    std::set<int> seen;
    // The upper bound is left out for whole numbers, while value() may return both 0 and 1. Two
    // thousand draws make it practically certain that each of the four values turns up.
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = r.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(5, 2), 5);
}

}  // namespace
}  // namespace eng
