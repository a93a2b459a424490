// The mixer on its own: voices ending and looping, pitch, and taking over voices when full.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

std::shared_ptr<AudioClip> ramp(int frames, int rate = 1000) {
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = float(i) / float(frames);
    return std::make_shared<AudioClip>("ramp", rate, 1, std::move(s));
}

TEST(MixerTest, AVoiceEndsAfterItsClipAndALoopWraps) {
    Mixer mixer(1000);
    VoiceId once = mixer.play(ramp(100), {});
    VoiceId looped = mixer.play(ramp(100), {0, 0, 1, true});
    std::vector<float> out(2 * 150);
    mixer.render(out.data(), 99);
    EXPECT_TRUE(mixer.isPlaying(once));
    mixer.render(out.data(), 1);
    EXPECT_FALSE(mixer.isPlaying(once));
    mixer.render(out.data(), 150);
    EXPECT_TRUE(mixer.isPlaying(looped));
    EXPECT_NEAR(mixer.playbackSeconds(looped), 0.05f, 1e-6);  // 250 frames into a 100-frame loop
}

TEST(MixerTest, PitchAndRateDifferencesChangeTheSpeed) {
    Mixer mixer(2000);  // output at twice the clip's rate
    VoiceId slow = mixer.play(ramp(100), {});
    VoiceId fast = mixer.play(ramp(100), {1, 1, 4});
    std::vector<float> out(2 * 100);
    mixer.render(out.data(), 100);
    EXPECT_NEAR(mixer.playbackSeconds(slow), 0.05f, 1e-6);
    EXPECT_FALSE(mixer.isPlaying(fast));  // 2 clip frames per output frame at pitch 4
}

TEST(MixerTest, WhenFullTheOldestOneShotGivesWayAndLoopsStay) {
    Mixer mixer(1000);
    std::vector<VoiceId> ids;
    ids.push_back(mixer.play(ramp(100), {1, 1, 1, true}));
    for (int i = 1; i < Mixer::kMaxVoices; ++i)
        ids.push_back(mixer.play(ramp(100), {}));
    VoiceId extra = mixer.play(ramp(100), {});
    EXPECT_TRUE(mixer.isPlaying(extra));
    EXPECT_TRUE(mixer.isPlaying(ids[0]));
    EXPECT_FALSE(mixer.isPlaying(ids[1]));  // the oldest one-shot
    EXPECT_TRUE(mixer.isPlaying(ids[2]));
    EXPECT_EQ(mixer.playingCount(), Mixer::kMaxVoices);

    Mixer loops(1000);
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        loops.play(ramp(100), {1, 1, 1, true});
    EXPECT_FALSE(loops.play(ramp(100), {}).valid());
}

TEST(MixerTest, AStaleHandleDoesNotReachTheVoiceThatReusedItsSlot) {
    Mixer mixer(1000);
    VoiceId first = mixer.play(ramp(10), {});
    mixer.stop(first);
    VoiceId second = mixer.play(ramp(10), {});
    ASSERT_EQ(first.index, second.index);
    mixer.stop(first);
    EXPECT_TRUE(mixer.isPlaying(second));
}

TEST(MixerTest, TheSumIsClippedToFullScale) {
    Mixer mixer(1000);
    auto loud = std::make_shared<AudioClip>("loud", 1000, 1, std::vector<float>(50, 0.7f));
    mixer.play(loud, {});
    mixer.play(loud, {});
    std::vector<float> out(2 * 10);
    mixer.render(out.data(), 10);
    EXPECT_EQ(out[0], 1.0f);
}

}  // namespace
}  // namespace eng
