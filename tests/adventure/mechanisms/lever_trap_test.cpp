// Levers swing once per pull and fire their event after their delay; spike traps rise, pause
// and sink on their timing.
#include "adventure/mechanisms/LeverController.h"
#include "adventure/mechanisms/TrapController.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"
#include "gameplay/BotTarget.h"
#include "mechanisms_world.h"
#include "world/SoundManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The fields are added after a comma, so they must not be empty: a trailing comma is not valid
// JSON. The sound does not play on awake, so a playing source can only come from a pull.
std::string lever(const std::string& fields) {
    return R"({"name": "Lever", "components": {"AudioSource": {"clip": "leverPull", "playOnAwake": false},
        "LeverController": {"_actionnerParent": "@/Lever/Handle", "_event": )" +
           mark("pulled") + ", " + fields +
           R"(}}, "children": [{"name": "Handle"}, {"name": "Aim", "components": {"BotTarget": {}}}]})";
}

// The angle between two rotations has no sign, so the sign is taken from the quaternion's x part.
// A lever swung 60 degrees backwards has x = -sin 30° = -0.5 and reads +60, while the same swing
// forwards would read -60. At rest x is 0 and the result is 0.
float swungDegrees(MechanismsWorld& m) {
    const eng::Quat q = m.object("Lever").transform().find("Handle")->localRotation();
    // The lever turns about its own X axis, backwards: pitch up.
    return eng::math::angle(eng::math::identity(), q) * (q.x <= 0 ? 1.0f : -1.0f);
}

TEST(Lever, PulledTwiceSwingsOnceFiresOnceAndLeavesTheWayOnMark) {
    MechanismsWorld m;
    m.loadBare(logObject() + "," + lever(R"("_speed": 2)"));
    LeverController& l = m.component<LeverController>("Lever");
    eng::AudioSource& sound = m.component<eng::AudioSource>("Lever");
    l.ActivateLever();
    EXPECT_TRUE(sound.isPlaying());
    // Stopped by hand so that the later check can tell whether the second or third pull started
    // the sound again.
    sound.stop();
    m.stepSeconds(0.2f);
    // Only 0.2 s after the first pull, so this call meets a moving lever and the one a second
    // later meets a lever at rest. Both must be ignored, each for its own state.
    l.ActivateLever();  // while it swings
    m.stepSeconds(1);
    l.ActivateLever();  // when it rests pulled
    m.stepSeconds(1);
    EXPECT_EQ(m.log().count("pulled"), 1);
    EXPECT_FALSE(sound.isPlaying()) << "a pulled lever makes no second sound";
    EXPECT_NEAR(swungDegrees(m), 60, 0.5f);
    EXPECT_TRUE(l._activated);
    EXPECT_FALSE(m.component<BotTarget>("Aim").enabled()) << "a pulled lever is not the way on";

    // The source is already stopped here, so a playing sound after this call would come from the
    // reset itself.
    l.ResetLever();
    EXPECT_FALSE(sound.isPlaying()) << "a reset is silent";
    m.stepSeconds(1);
    EXPECT_NEAR(swungDegrees(m), 0, 0.5f);
    EXPECT_EQ(m.log().count("pulled"), 1) << "a reset fires nothing";
    EXPECT_TRUE(m.component<BotTarget>("Aim").enabled());
    l.ActivateLever();
    m.stepSeconds(1);
    EXPECT_EQ(m.log().count("pulled"), 2) << "a reset lever can be pulled again";
}

// The pull at 0 s sets the event for 2 s. The reset at 1.2 s clears the activated flag but does
// not cancel the event, which is found in the log at 2.2 s.
TEST(Lever, DelayedEventStillFiresAfterAReset) {
    MechanismsWorld m;
    m.loadBare(logObject() + "," + lever(R"("_delay": 2)"));
    LeverController& l = m.component<LeverController>("Lever");
    const double pulledAt = eng::Time::time();
    l.ActivateLever();
    m.stepSeconds(1.2f);
    l.ResetLever();
    EXPECT_EQ(m.log().count("pulled"), 0);
    m.stepSeconds(1);
    ASSERT_EQ(m.log().count("pulled"), 1);
    // The recorder stamps calls with the same clock that pulledAt was read from. The tolerance of
    // 0.03 s leaves room for one frame of 0.02 s.
    EXPECT_NEAR(m.log().calls[0].time - pulledAt, 2, 0.03);
    EXPECT_FALSE(l._activated);
}

TEST(Lever, AMutedGamePullsSilently) {
    MechanismsWorld m;
    // The mute flag belongs to the SoundManager, which exists only when the managers are loaded.
    // Muting takes away the sound alone, and the event still fires.
    m.loadWithManagers(logObject() + "," + lever(R"("_speed": 2)"));
    m.cw.refs().manager<SoundManager>()->mute = true;
    m.component<LeverController>("Lever").ActivateLever();
    EXPECT_FALSE(m.component<eng::AudioSource>("Lever").isPlaying());
    m.stepSeconds(1);
    EXPECT_EQ(m.log().count("pulled"), 1);
}

TEST(Lever, ResetOfARestingLeverDoesNothing) {
    MechanismsWorld m;
    m.loadBare(logObject() + "," + lever(R"("_speed": 2)"));
    m.component<LeverController>("Lever").ResetLever();
    m.stepSeconds(1);
    EXPECT_NEAR(swungDegrees(m), 0, 0.01f);
}

// The spikes start one unit down, so a local height of -1 is sunk and 0 is fully up. Unlike the
// lever's fields, these may be empty, since the comma is added only when needed.
std::string trap(const std::string& fields = "") {
    return R"({"name": "Trap", "components": {"TrapController": {"_spikes": "@/Trap/Spikes")" +
           (fields.empty() ? "" : ", " + fields) +
           R"(}}, "children": [{"name": "Spikes", "tag": "Spikes", "transform": {"position": [0, -1, 0]}}]})";
}

float spikesHeight(MechanismsWorld& m) {
    return m.object("Trap").transform().find("Spikes")->localPosition().y;
}

// The rise takes the first second, the pause lasts until 2 s and the sink until 5 s. The sink is
// even, so at 2.5 s the spikes have gone 0.5 / 3 = 0.17 down, at 3.5 s half the way and at 4.5 s
// 0.83.
TEST(Trap, RisesInOneSecondPausesOneAndSinksInThree) {
    MechanismsWorld m;
    m.loadBare(trap());
    TrapController& t = m.component<TrapController>("Trap");
    t.ActivateTrap();
    struct Row {
        float at;  // seconds since the activation
        float height;
        // True through the rise and the pause, then false as soon as the spikes sink, although
        // they are still moving.
        bool animating;
    };
    // The ease-in keeps the spikes nearly still for half the rise, then they strike.
    const Row rows[] = {
        {0.5f, -0.97f, true},  {0.9f, -0.43f, true}, {1.1f, 0, true},       {1.9f, 0, true},
        {2.5f, -0.17f, false}, {3.5f, -0.5f, false}, {4.5f, -0.83f, false}, {5.2f, -1, false},
    };
    float now = 0;
    for (const Row& r : rows) {
        // Row times count from the activation, so only the difference from the row before is
        // stepped.
        m.stepSeconds(r.at - now);
        now = r.at;
        SCOPED_TRACE(r.at);
        EXPECT_NEAR(spikesHeight(m), r.height, 0.06f);
        EXPECT_EQ(t._isAnimating, r.animating);
        // If this call restarted the trap, the rows from 1.9 s on would no longer fit.
        if (r.at == 1.1f) t.ActivateTrap();  // up and pausing: ignored
    }
}

TEST(Trap, WithoutAutoResetStaysUpUntilReset) {
    MechanismsWorld m;
    m.loadBare(trap(R"("_autoReset": false, "_speed": 2)"));
    TrapController& t = m.component<TrapController>("Trap");
    t.ActivateTrap();
    m.stepSeconds(0.3f);
    // At 0.3 s the trap is still rising. The reset must neither turn it back nor be remembered for
    // later, so the spikes are still up three seconds on.
    t.ResetTrap();  // rising: ignored
    m.stepSeconds(3);
    EXPECT_NEAR(spikesHeight(m), 0, 1e-4f);
    EXPECT_FALSE(t._isAnimating);
    t.ResetTrap();
    // At double speed the sink has to be over within 1.6 s, against three seconds in the test
    // above.
    m.stepSeconds(1.6f);
    EXPECT_NEAR(spikesHeight(m), -1, 1e-4f);
}

}  // namespace
}  // namespace fm::test
