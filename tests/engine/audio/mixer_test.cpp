// The mixer on its own: voices ending and looping, pitch, and taking over voices when full.
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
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

// Clips keep 16-bit samples: values round to the nearest step, full scale and beyond stay at
// the end of the range they are on (never wrap round to the other), and a voice at unit gain
// hears exactly what the clip holds.
TEST(MixerTest, ClipsHoldSixteenBitSamplesThatTheMixerHearsUnchanged) {
    const float top = 32767 * AudioClip::kSampleScale;
    const struct {
        float in, stored;
    } rows[] = {
        {0, 0},      {0.25f, 0.25f}, {-0.5f, -0.5f}, {1, top},
        {1.5f, top}, {-1, -1},       {-3, -1},       {0.3f, 9830 * AudioClip::kSampleScale}};
    std::vector<float> in;
    for (const auto& row : rows)
        in.push_back(row.in);
    auto clip = std::make_shared<AudioClip>("steps", 1000, 1, in);
    const std::vector<float> stored = clip->floatSamples();
    Mixer mixer(1000);
    mixer.play(clip, {});
    std::vector<float> out(2 * in.size());
    mixer.render(out.data(), int(in.size()));
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(stored[i], rows[i].stored) << rows[i].in;
        EXPECT_EQ(out[2 * i], stored[i]) << rows[i].in;
    }
    EXPECT_EQ(clip->peak(), 1.0f);  // the -1 rows
}

// A ramp whose samples are made on first use, counting how often that happens.
std::shared_ptr<AudioClip> lazyRamp(int frames, int& renders) {
    return std::make_shared<AudioClip>("lazy", 1000, 1, frames, [frames, &renders] {
        ++renders;
        return ramp(frames)->floatSamples();
    });
}

TEST(MixerTest, AdvancingMovesVoicesExactlyAsRenderingDoes) {
    struct Row {
        const char* voice;
        VoiceStart start;
        int clipFrames;
        bool paused;
    };
    const Row rows[] = {
        {"one-shot", {}, 370, false},
        {"loop", {1, 1, 1, true}, 230, false},
        {"pitched loop", {1, 1, 1.37f, true}, 170, false},
        {"pitched one-shot", {1, 1, 0.61f}, 600, false},
        {"paused", {}, 370, true},
    };
    for (const Row& row : rows) {
        Mixer rendered(1000), advanced(1000);
        advanced.setSilent(true);
        VoiceId a = rendered.play(ramp(row.clipFrames), row.start);
        VoiceId b = advanced.play(ramp(row.clipFrames), row.start);
        rendered.setPaused(row.paused);
        advanced.setPaused(row.paused);
        std::vector<float> out(2 * 97);
        for (int block = 0; block < 8; ++block) {
            rendered.render(out.data(), 97);
            advanced.advance(97);
            ASSERT_EQ(rendered.isPlaying(a), advanced.isPlaying(b)) << row.voice << " " << block;
            ASSERT_EQ(rendered.playbackSeconds(a), advanced.playbackSeconds(b)) << row.voice;
        }
        EXPECT_EQ(rendered.framesRendered(), advanced.framesRendered());
    }
}

TEST(MixerTest, AClipIsRenderedWhenPlayedAloudAndNeverWhenSilent) {
    int renders = 0;
    Mixer loud(1000);
    auto clip = lazyRamp(100, renders);
    loud.play(clip, {});
    EXPECT_EQ(renders, 1);  // at play, on the game's thread, before any block is pulled
    loud.play(clip, {});
    std::vector<float> out(2 * 50);
    loud.render(out.data(), 50);
    EXPECT_EQ(renders, 1);
    EXPECT_GT(out[2 * 49], 0.4f);

    int silentRenders = 0;
    Mixer silent(1000);
    silent.setSilent(true);
    VoiceId v = silent.play(lazyRamp(100, silentRenders), {});
    silent.advance(99);
    EXPECT_TRUE(silent.isPlaying(v));
    silent.advance(1);
    EXPECT_FALSE(silent.isPlaying(v));
    EXPECT_EQ(silentRenders, 0);
}

TEST(MixerTest, ANullDeviceWithoutASinkPlaysOnTimeWithoutRenderingClips) {
    int renders = 0;
    auto mixer = std::make_shared<Mixer>();
    NullAudioDevice device(mixer, 1000);
    VoiceId v = mixer->play(lazyRamp(500, renders), {});
    device.pump(0.4f);
    EXPECT_TRUE(mixer->isPlaying(v));
    device.pump(0.1f);
    EXPECT_FALSE(mixer->isPlaying(v));
    EXPECT_EQ(renders, 0);

    std::vector<float> heard;
    device.setSink([&heard](const float* stereo, int frames) {
        heard.insert(heard.end(), stereo, stereo + 2 * frames);
    });
    mixer->play(lazyRamp(500, renders), {});
    device.pump(0.25f);
    EXPECT_EQ(renders, 1);
    ASSERT_EQ(heard.size(), 2u * 250);
    EXPECT_NEAR(heard[2 * 249], 249.0f / 500, AudioClip::kSampleScale);  // one 16-bit step
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A long clip is made on a worker: play() returns while its renderer is still held, the
// voice stays silent at its first frame meanwhile, and plays from there once the clip is whole.
TEST(MixerTest, ALongClipIsMadeOffTheCallersThreadAndHeardOnlyWhole) {
    const int rate = 1000, frames = int(Mixer::kRenderOnWorkerSeconds * rate) + 100;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto clip = std::make_shared<AudioClip>("long", rate, 1, frames, [released, frames] {
        released.wait();
        return std::vector<float>(std::size_t(frames), 0.5f);
    });
    Mixer mixer(rate);
    VoiceId id = mixer.play(clip, {});
    std::vector<float> out(2 * 64, 1.0f);
    mixer.render(out.data(), 64);
    EXPECT_FALSE(clip->rendered());
    EXPECT_TRUE(mixer.isPlaying(id));
    EXPECT_EQ(mixer.playbackSeconds(id), 0.0f);
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
    release.set_value();
    clip->samples();  // waits for the worker
    mixer.render(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_NEAR(mixer.playbackSeconds(id), 0.064f, 1e-6);

    // A short one is rendered by play() itself.
    auto shortClip = std::make_shared<AudioClip>("short", rate, 1, 10,
                                                 [] { return std::vector<float>(10, 0.25f); });
    mixer.play(shortClip, {});
    EXPECT_TRUE(shortClip->rendered());
}

// The audio thread mixes on while the game thread plays, stops and lets go of a long clip
// again and again: no voice reads samples that were let go (the asan build reports it if one
// does), the loop that plays on keeps its samples, and every block holds the sum it should.
TEST(MixerTest, OnlyALongClipNoVoiceHoldsLetsGoOfItsSamplesWhileTheAudioThreadMixes) {
    const int rate = 1000, frames = int(Mixer::kRenderOnWorkerSeconds * rate) + 100;
    int renders = 0;  // on this thread only: each clip is made before it is played
    auto constant = [&](const char* name, float value) {
        return std::make_shared<AudioClip>(name, rate, 1, frames, [&renders, frames, value] {
            ++renders;
            return std::vector<float>(std::size_t(frames), value);
        });
    };
    auto bed = constant("bed", 0.5f), music = constant("music", 0.25f);
    auto decoded = std::make_shared<AudioClip>("decoded", rate, 1,
                                               std::vector<float>(std::size_t(frames), 0.25f));
    Mixer mixer(rate);
    bed->samples();
    mixer.play(bed, {.loop = true});
    mixer.stop(mixer.play(decoded, {}));  // long, but nothing could make it again

    std::atomic<bool> done{false};
    std::atomic<int> wrongSamples{0};
    std::thread audio([&] {
        std::vector<float> out(2 * 64);
        while (!done) {
            mixer.render(out.data(), 64);
            for (float s : out)
                if (s != 0.5f && s != 0.75f) ++wrongSamples;
        }
    });
    const int rounds = 50;
    // EXPECT and stop, not ASSERT: the audio thread must still be joined.
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        music->samples();
        VoiceId voice = mixer.play(music, {.loop = true});
        EXPECT_EQ(mixer.releaseIdleClips(), 0) << round;
        mixer.stop(voice);
        EXPECT_EQ(mixer.releaseIdleClips(), 1) << round;
        EXPECT_FALSE(music->rendered()) << round;
    }
    done = true;
    audio.join();
    EXPECT_EQ(wrongSamples, 0);
    EXPECT_TRUE(bed->rendered());
    EXPECT_TRUE(decoded->rendered());
    EXPECT_EQ(renders, 1 + rounds);
}

}  // namespace
}  // namespace eng
