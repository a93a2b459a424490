// Sources, one-shots, the listener, the listener pause and mixer groups, as a scene hears them.
#include "audio_world.h"

#include "base/log.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>

namespace eng::test {
namespace {

// Both sources wait for the test to start them. Music loops through a mixer group, and Speaker is
// fully positional, 4 m to the right of a listener at the origin.
constexpr const char* kTwoSources = R"({"objects": [
  {"name": "Camera", "components": {"AudioListener": {}}},
  {"name": "Music", "components": {"AudioSource": {"playOnAwake": false, "loop": true,
                                                   "outputAudioMixerGroup": "Music"}}},
  {"name": "Speaker", "transform": {"position": [4, 0, 0]},
   "components": {"AudioSource": {"playOnAwake": false, "spatialBlend": 1}}}
]})";

// Loads the two sources and keeps pointers to them. The scene owns the components, so the pointers
// hold only while that scene stays loaded.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        aw.tw().loadScene("Sounds", kTwoSources);
        aw.step();
        music = aw.tw().find("Music")->getComponent<AudioSource>();
        speaker = aw.tw().find("Speaker")->getComponent<AudioSource>();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(speaker, nullptr);
    }
    AudioWorld aw;
    AudioSource* music = nullptr;
    AudioSource* speaker = nullptr;
};

TEST_F(AudioSourceTest, AOneShotSoundsOverALoopingSourceAndTheLoopGoesOn) {
    music->setClip(constantClip("bed", 0.2f, 0.01f));  // shorter than a frame: must wrap
    music->play();
    music->playOneShot(constantClip("ping", 0.3f, 0.1f));
    aw.step();
    // The levels of constant clips add up: 0.2 from the loop and 0.3 from the one-shot.
    EXPECT_NEAR(aw.level(), 0.5f, 1e-4);
    aw.step(10);  // the one-shot is over
    EXPECT_NEAR(aw.level(), 0.2f, 1e-4);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopSilencesAndAClipEndsOnTime) {
    // Takes position out of this test, since the scene makes Speaker fully positional.
    speaker->spatialBlend = 0;
    speaker->setClip(constantClip("beep", 0.4f, 0.1f));
    EXPECT_FALSE(speaker->isPlaying());
    speaker->play();
    // Lasts a full second, so it would still be sounding after stop() if stop ended only the main
    // clip.
    speaker->playOneShot(constantClip("ping", 0.3f, 1.0f));
    aw.step(2);
    EXPECT_TRUE(speaker->isPlaying());
    // Two frames of 0.02 s.
    EXPECT_NEAR(speaker->time(), 0.04f, 1e-3);
    speaker->play();  // from the start again
    // Read without a step in between: play() moves the position back at once.
    EXPECT_NEAR(speaker->time(), 0.0f, 1e-6);
    speaker->stop();  // the one-shot goes too
    EXPECT_FALSE(speaker->isPlaying());
    aw.step();
    EXPECT_EQ(aw.peak(), 0.0f);

    speaker->play();
    // 0.08 s into a 0.1 s clip, so it is still playing; the two frames after that take it past the
    // end.
    aw.step(4);
    EXPECT_TRUE(speaker->isPlaying());
    aw.step(2);  // 0.12 s > 0.1 s
    EXPECT_FALSE(speaker->isPlaying());
    aw.step();
    EXPECT_EQ(aw.peak(), 0.0f);
}

TEST_F(AudioSourceTest, TheListenerPauseSilencesSourcesAndOneShotsAndResumes) {
    music->setClip(constantClip("bed", 0.2f, 1.0f));
    music->play();
    // Paused before the one-shots are started, to show that they are accepted and wait rather than
    // being dropped.
    aw.audio().setListenerPaused(true);
    music->playOneShot(constantClip("ping", 0.3f, 0.1f));
    // Placed where the listener is, so distance takes nothing off its 0.3.
    aw.audio().playClipAtPoint(constantClip("far", 0.3f, 0.1f).asset, Vec3(0, 0, 0));
    // 0.2 s, twice the length of the one-shots. If time ran on during the pause, they would be
    // over before it ended.
    aw.step(10);
    EXPECT_EQ(aw.peak(), 0.0f);
    // A paused source still counts as playing; only its position and its sound are held.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.0f, 1e-6);  // nothing advanced while paused

    aw.audio().setListenerPaused(false);
    aw.step();
    // 0.2 + 0.3 + 0.3: the loop, the source's one-shot and the one at a point.
    EXPECT_NEAR(aw.level(), 0.8f, 1e-4);  // 0.2 + both waiting one-shots
}

TEST_F(AudioSourceTest, DisablingASourceStopsIt) {
    music->setClip(constantClip("bed", 0.2f, 1.0f));
    music->play();
    // Disables the whole object, and the source on it must stop at once, without waiting for a
    // frame.
    music->gameObject().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->play();  // an inactive source does not play
    aw.step();
    EXPECT_EQ(aw.peak(), 0.0f);
}

TEST_F(AudioSourceTest, TheMixerGroupVolumeInDecibelsScalesWhatIsMixed) {
    // The scene gave the group by name; this makes sure it was found before it is dereferenced.
    ASSERT_TRUE(music->outputAudioMixerGroup);
    AudioMixer& group = *music->outputAudioMixerGroup.get();
    music->setClip(constantClip("bed", 0.5f, 1.0f));
    music->play();
    struct Row {
        float db, level;
    };
    // The gain is 10^(dB / 20), applied to a clip of 0.5. -6.0206 dB is a half, giving 0.25; -20
    // dB is a tenth, giving 0.05; -80 dB leaves 0.00005, which is zero within the tolerance;
    // +6.0206 dB doubles it to 1.
    for (Row r :
         {Row{0, 0.5f}, Row{-6.0206f, 0.25f}, Row{-20, 0.05f}, Row{-80, 0}, Row{6.0206f, 1}}) {
        ASSERT_TRUE(group.setFloat("Volume", r.db));
        aw.step();
        EXPECT_NEAR(aw.level(), r.level, 1e-3) << r.db << " dB";
        // Starts at 1, which is none of the values in the rows, so a getFloat that wrote nothing
        // would be noticed.
        float read = 1;
        EXPECT_TRUE(group.getFloat("Volume", read));
        EXPECT_FLOAT_EQ(read, r.db);
    }
    log::Capture capture;
    // The group has no parameter of this name: the call returns false and warns, naming it.
    EXPECT_FALSE(group.setFloat("Pitch", 1));
    EXPECT_TRUE(capture.contains("Pitch", log::Level::Warning));
}

TEST_F(AudioSourceTest, ThreeDSourcesAreHeardFromTheListenerAsItMoves) {
    // Speaker 4 m to the listener's right, logarithmic from 1 m: a quarter, right ear only.
    speaker->setClip(constantClip("hum", 0.8f, 5.0f));
    speaker->play();
    aw.step(2);
    // Channel 1 is the right ear: 0.8 * 1/4 = 0.2.
    EXPECT_NEAR(aw.level(1), 0.2f, 1e-3);
    EXPECT_NEAR(aw.level(0), 0.0f, 1e-3);

    Transform& camera = aw.tw().find("Camera")->transform();
    camera.setPosition(Vec3(4, 0, -2));  // now 2 m straight ahead
    aw.step(2);
    // At 2 m the gain is a half, so 0.8 becomes 0.4. Straight ahead, both ears get the full
    // amount.
    EXPECT_NEAR(aw.level(0), 0.4f, 1e-3);
    EXPECT_NEAR(aw.level(1), 0.4f, 1e-3);

    camera.setEulerAngles(Vec3(0, 90, 0));  // turned right: the speaker is now on the left
    aw.step(2);
    // Turning on the spot leaves the distance at 2 m, so the level stays 0.4 and only the side
    // changes.
    EXPECT_NEAR(aw.level(0), 0.4f, 1e-3);
    EXPECT_NEAR(aw.level(1), 0.0f, 1e-3);
}

TEST_F(AudioSourceTest, PlayClipAtPointAttenuatesWithDistance) {
    playClipAtPoint(aw.world(), constantClip("thud", 0.6f, 1.0f).asset, Vec3(0, 0, 3));
    aw.step(2);
    // Level 0.6 heard from 3 m away is 0.6 / 3 = 0.2, equal in both ears because the point is
    // straight ahead.
    EXPECT_NEAR(aw.level(0), 0.2f, 1e-3);
    EXPECT_NEAR(aw.level(1), 0.2f, 1e-3);
}

TEST(AudioSceneTest, SceneSourcesNameTheirClipsAndPlayOnAwake) {
    AudioWorld aw;
    aw.tw().loadScene("Menu", R"({"objects": [
      {"name": "Music", "components": {"AudioSource": {"clip": "cartRolling", "loop": true}}}]})");
    // 300 frames are 6 s. The source was started by the scene alone, and it can still be playing
    // only because it loops.
    aw.step(300);  // longer than the clip
    auto* source = aw.tw().find("Music")->getComponent<AudioSource>();
    EXPECT_EQ(source->clipName(), "cartRolling");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(aw.peak(), 0.01f);
}

TEST(AudioSceneTest, AnUnknownClipOrMixerIsALoadProblemNamingIt) {
    AudioWorld aw;
    // Opened before the scene loads, because the problems are reported during loading.
    log::Capture capture;
    aw.tw().loadScene("Bad", R"({"objects": [
      {"name": "S", "components": {"AudioSource": {"clip": "noSuchClip",
                                                   "outputAudioMixerGroup": "Drums"}}}]})");
    aw.step();
    EXPECT_TRUE(capture.contains("noSuchClip"));
    EXPECT_TRUE(capture.contains("Drums"));
    // The object is still created with its source; without a clip, the source simply does not
    // play.
    EXPECT_FALSE(aw.tw().find("S")->getComponent<AudioSource>()->isPlaying());
}

TEST(AudioSceneTest, AHeadlessRunPlaysTheGameClipsOnTimeWithoutSynthesisingThem) {
    test::TestWorld tw(registerAudioTypes);
    // The flag asks for the headless setup, in which clips are timed but not heard.
    setupAudio(tw.world(), true);
    tw.loadScene("Menu", R"({"objects": [
      {"name": "Click", "components": {"AudioSource": {"clip": "menuClick"}}}]})");
    tw.step();
    AudioSource* click = tw.find("Click")->getComponent<AudioSource>();
    ASSERT_TRUE(click->clip);
    EXPECT_TRUE(click->isPlaying());
    // The length is known before any samples exist, and that is enough to end playback on time.
    EXPECT_EQ(click->clip->frames(), 2646);  // 0.06 s at 44.1 kHz
    tw.step(3);                              // 0.06 s
    EXPECT_FALSE(click->isPlaying());
    EXPECT_FALSE(click->clip->rendered());
}

// At a scene change the long loop nothing plays any more lets go of its samples, while the
// loop a voice still plays sounds on and a short clip keeps its own; played again, the loop
// is made again and heard.
TEST(AudioSceneTest, ASceneChangeLetsGoOfTheLoopsNothingPlays) {
    // Builds a constant clip of the given length with its samples already made. The inner lambda
    // copies frames and level because the clip may call it again after this function has returned.
    auto made = [](const char* name, float level, float seconds) {
        const int frames = int(seconds * 44100);
        AssetRef<AudioClip> ref{name, std::make_shared<AudioClip>(name, 44100, 1, frames, [=] {
                                    return std::vector<float>(std::size_t(frames), level);
                                })};
        ref->samples();  // here, so that no worker is left to make them after the test looks
        return ref;
    };
    // Half a second over the mixer's limit for rendering on a worker, so these two loops count as
    // long whatever that limit is.
    const float longSeconds = Mixer::kRenderOnWorkerSeconds + 0.5f;
    AssetRef<AudioClip> left = made("left", 0.2f, longSeconds);
    AssetRef<AudioClip> kept = made("kept", 0.3f, longSeconds);
    // Far below the limit: the short clip that must keep its samples.
    AssetRef<AudioClip> click = made("click", 0.1f, 0.05f);
    constexpr const char* kScene = R"({"objects": [{"name": "Music", "components":
      {"AudioSource": {"playOnAwake": false, "loop": true}}}]})";
    AudioWorld aw;
    aw.tw().loadScene("First", kScene);
    aw.step();
    // Looked up on each call because the second scene replaces the objects; a pointer kept from
    // the first would dangle.
    auto music = [&aw] { return aw.tw().find("Music")->getComponent<AudioSource>(); };
    music()->setClip(left);
    music()->play();
    music()->playOneShot(click);
    // Played on the mixer directly, so the scene change does not stop it.
    aw.mixer().play(kept.asset, {.loop = true});  // a voice no scene owns
    aw.step(5);                                   // the click is over
    // left at 0.2 plus kept at 0.3; the 0.05 s click ended within the five frames.
    EXPECT_NEAR(aw.level(), 0.5f, 1e-3);

    aw.tw().loadScene("Second", kScene);
    aw.step();
    // The source playing left went away with the first scene, so its samples are released. kept
    // still has a voice, and click is short, so both stay rendered.
    EXPECT_FALSE(left->rendered());
    EXPECT_TRUE(kept->rendered());
    EXPECT_TRUE(click->rendered());
    // Just the mixer's own voice is left.
    EXPECT_NEAR(aw.level(), 0.3f, 1e-3);

    music()->setClip(left);
    music()->play();
    left->samples();  // made again on a worker: waits for it
    aw.step();
    // 0.3 from kept and 0.2 from left again, so its released samples were made anew at the same
    // level.
    EXPECT_NEAR(aw.level(), 0.5f, 1e-3);
}

TEST(AudioSceneTest, AClipPlayedAloudIsKeptInTheCacheFolderAndReadBackNextRun) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path dir =
        fs::temp_directory_path() / ("fm-audio-cache-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would let the first run read a file it
    // is meant to create.
    fs::remove_all(dir);
    std::vector<float> firstRun;
    // An hour back is a time that no write during this test could leave on a file.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // World, mixer and device are new in each pass, and just the folder carries over, as between
    // two starts of the game.
    for (int run = 0; run < 2; ++run) {
        test::TestWorld tw(registerAudioTypes);
        auto mixer = std::make_shared<Mixer>();
        auto device = std::make_shared<NullAudioDevice>(mixer);
        device->setSink([](const float*, int) {});
        setupAudio(tw.world(), mixer, device, dir);
        std::string error;
        auto clip = tw.world().assets().load<AudioClip>("coin", error);
        ASSERT_TRUE(clip) << error;
        // Loading finds the clip but makes no samples; that waits until it is played.
        EXPECT_FALSE(clip->rendered());
        mixer->play(clip, {});
        ASSERT_TRUE(clip->rendered());
        // Exactly one file in either run: the first creates it and the second adds nothing. The
        // check also guards the dereference on the next line.
        ASSERT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        const fs::path file = fs::directory_iterator(dir)->path();
        if (run == 0) {
            firstRun = clip->floatSamples();
            // Backdates the file, so that writing it again in the second run would show as a newer
            // time.
            fs::last_write_time(file, earlier);
        } else {
            // Compared exactly, without a tolerance: the cache has to return the same floats that
            // were made.
            EXPECT_EQ(clip->floatSamples(), firstRun);
            EXPECT_EQ(fs::last_write_time(file), earlier);  // read, not made again
        }
    }
    // Two silent runs would also be equal, so this makes sure there was something to hear.
    EXPECT_GT(*std::max_element(firstRun.begin(), firstRun.end()), 0.1f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng::test
