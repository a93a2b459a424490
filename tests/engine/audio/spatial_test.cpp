// Distance attenuation and left/right balance of placed sounds.
#include "engine/audio/spatial.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(DistanceGainTest, FollowsTheRolloffCurves) {
    struct Row {
        Rolloff rolloff;
        float distance, minDistance, maxDistance, gain;
    };
    const Row rows[] = {
        {Rolloff::Logarithmic, 0, 1, 500, 1},
        {Rolloff::Logarithmic, 1, 1, 500, 1},
        {Rolloff::Logarithmic, 2, 1, 500, 0.5f},
        {Rolloff::Logarithmic, 10, 2, 500, 0.2f},
        {Rolloff::Logarithmic, 50, 1, 20, 0.05f},  // held from maxDistance on
        {Rolloff::Linear, 0.5f, 1, 11, 1},
        {Rolloff::Linear, 6, 1, 11, 0.5f},
        {Rolloff::Linear, 11, 1, 11, 0},
        {Rolloff::Linear, 40, 1, 11, 0},
        {Rolloff::Linear, 3, 2, 2, 0},  // no room to fade: silent past the edge
    };
    for (const Row& r : rows)
        EXPECT_NEAR(distanceGain(r.distance, r.minDistance, r.maxDistance, r.rolloff), r.gain, 1e-6)
            << "distance " << r.distance << " min " << r.minDistance << " max " << r.maxDistance;
}

TEST(SpatialGainTest, BlendsBetweenPlainAndPlacedSound) {
    const ListenerPose ear{{0, 0, 0}, {1, 0, 0}};
    struct Row {
        float blend;
        Vec3 at;
        float left, right;
    };
    const Row rows[] = {
        {0, {-9, 0, 0}, 0.8f, 0.8f},     // 2D ignores where it is
        {1, {0, 0, 4}, 0.2f, 0.2f},      // ahead: both ears
        {1, {4, 0, 0}, 0, 0.2f},         // right
        {1, {-4, 0, 0}, 0.2f, 0},        // left
        {0.5f, {4, 0, 0}, 0.25f, 0.5f},  // halfway: gain 1 + (0.25 - 1) / 2, half panned
        {1, {0, 0, 0}, 0.8f, 0.8f},      // on the listener
    };
    for (const Row& r : rows) {
        StereoGain g = spatialGain({r.blend, 1, 500, Rolloff::Logarithmic}, 0.8f, r.at, ear);
        EXPECT_NEAR(g.left, r.left, 1e-5) << "blend " << r.blend << " x " << r.at.x;
        EXPECT_NEAR(g.right, r.right, 1e-5) << "blend " << r.blend << " x " << r.at.x;
    }
}

}  // namespace
}  // namespace eng
