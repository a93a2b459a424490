// The audio service: mute and the listener pause, music fades, button clicks, player voices.
#include "base/log.h"
#include "economy_world.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "world/AudioSourceManager.h"
#include "world/FadeMixerGroup.h"
#include "world/PlaySoundController.h"

#include <gtest/gtest.h>

#include <functional>

namespace fm::test {
namespace {

eng::AssetRef<eng::AudioClip> clip(eng::World& w, const std::string& name) {
    std::string error;
    return {name, w.assets().load<eng::AudioClip>(name, error)};
}

// The tests rely on each load of "Music" giving the same shared mixer: a volume set through one
// handle is the one the fade starts from and the one musicDb reads back.
std::shared_ptr<eng::AudioMixer> musicGroup(eng::World& w) {
    std::string error;
    return w.assets().load<eng::AudioMixer>("Music", error);
}

float musicDb(eng::World& w) {
    float db = 0;
    musicGroup(w)->getFloat("Volume", db);
    return db;
}

// Muting stops the sound but not the log line, so the positioned form is checked for its message
// in both states. The other forms are checked only by the number of playing voices.
TEST(Sound, MuteSilencesEveryPlayFormButThePositionedFormStillLogs) {
    struct Row {
        const char* form;
        std::function<void(SoundManager&, const eng::AssetRef<eng::AudioClip>&)> play;
    };
    const Row rows[] = {
        {"clip", [](SoundManager& s, const auto& c) { s.playAudioClip(c); }},
        {"one-shot", [](SoundManager& s, const auto& c) { s.playAudioClipOneShot(c); }},
        {"at point",
         [](SoundManager& s, const auto& c) {
             s.playAudioClipOneShot(c, {1, 2, 3});
         }},
        {"menu click", [](SoundManager& s, const auto&) { s.playMenuClick(); }},
        {"win jingle", [](SoundManager& s, const auto&) { s.playWinJingle(); }},
        {"lose jingle", [](SoundManager& s, const auto&) { s.playLooseJingle(); }},
    };
    for (const Row& r : rows)
        for (bool mute : {true, false}) {
            // A new world for each form and each mute state, so the count starts at zero and a
            // sound from the last round cannot be mistaken for this one.
            EconomyWorld ew(nullptr, true);
            ew.load();
            SoundManager& s = ew.sound();
            s.mute = mute;
            // Must exist before the play call, or the message logged during the call would be
            // missed.
            eng::log::Capture logs;
            r.play(s, clip(ew.world(), "coin"));
            EXPECT_EQ(ew.audio->mixer().playingCount(), mute ? 0 : 1) << r.form << " mute " << mute;
            if (std::string(r.form) == "at point") {
                EXPECT_TRUE(logs.contains("Called clip at point for coin")) << "mute " << mute;
            }
        }
}

TEST(Sound, OnlyTheSoundSwitchMovesTheListenerPause) {
    EconomyWorld ew(nullptr, true);
    ew.load();
    SoundManager& s = ew.sound();
    s.setMuteSounds(true);
    // Applying the music switch while sounds are muted must not lift the pause, which is what the
    // next line checks.
    s.setMuteMusic(false);
    EXPECT_TRUE(ew.audio->listenerPaused());
    EXPECT_TRUE(ew.cw.saver().getBoolParameter("AudioMute"));
    // The fallback of 7 is a value the switch does not store, so reading 0 proves that the setting
    // was saved and not merely absent.
    EXPECT_EQ(ew.cw.saver().getIntParameter("MusicMute", 7), 0);

    s.UnmuteSounds();  // the switch only: the listener stays paused
    EXPECT_FALSE(s.mute);
    EXPECT_TRUE(ew.audio->listenerPaused());
    // Here the music is being muted, yet the listener resumes. The pause follows the sound switch,
    // which UnmuteSounds had already turned off without applying it.
    s.setMuteMusic(true);  // re-applied from the sound switch
    EXPECT_FALSE(ew.audio->listenerPaused());
}

TEST(Sound, TheSoundSwitchIsRestoredAtStartButTheMusicSwitchIsNot) {
    // Both worlds use the same store, as two runs of the game would. The inner scope ends the
    // first world before the second one starts, so only saved settings can pass between them.
    auto store = std::make_shared<platform::MemoryPrefs>();
    {
        EconomyWorld first(store, true);
        first.load();
        first.sound().setMuteSounds(true);
        first.sound().MuteMusic();
    }
    EconomyWorld next(store, true);
    next.load();
    EXPECT_TRUE(next.sound().mute);
    EXPECT_TRUE(next.audio->listenerPaused());
    EXPECT_FALSE(next.sound().muteMusic);
}

// The start is given in decibels and the target as a linear gain. -80 dB is a gain of 0.0001, so
// halfway to 1 the gain is about 0.5, and 20 x log10(0.5) is -6.02 dB. A fade that was linear in
// decibels would read -40 there.
TEST(Fade, GainMovesLinearlySoHalfTimeFromSilenceIsAboutMinusSixDecibels) {
    MixerFade fade(-80, 5, 1);
    EXPECT_NEAR(fade.advance(2.5f), -6.02f, 0.01f);
    EXPECT_FALSE(fade.done());
    EXPECT_NEAR(fade.advance(2.5f), 0.0f, 1e-4f);
    EXPECT_TRUE(fade.done());

    // The target is a gain, so -80 here is a negative number and not a level in decibels. It is
    // raised to the lowest gain, 0.0001, which reads as -80 dB.
    MixerFade down(0, 2, -80);  // below the lowest gain: clamped to -80 dB
    EXPECT_NEAR(down.advance(2), -80.0f, 0.01f);

    EXPECT_TRUE(MixerFade(-20, 0, 1).done());  // nothing to do
}

// playOnAwake is off, so if the music plays it was the controller that started it. The source's
// output group and the controller's mixer must both name "Music", or the fade would not act on
// this sound.
const std::string kMusic = R"({"name": "Music", "components": {
    "AudioSource": {"clip": "menuMusic", "loop": true, "playOnAwake": false,
                    "outputAudioMixerGroup": "Music"},
    "PlaySoundController": {"_audioMixer": "Music"}}})";

TEST(Fade, MusicFadesInFromSilenceAndOutAgain) {
    EconomyWorld ew(nullptr, true);
    // Set before the load because the fade in starts from the volume it finds when the scene
    // starts.
    musicGroup(ew.world())->setFloat("Volume", -80);
    ew.load("{}", kMusic);  // one frame: the fade has run 0.02 s
    auto* music = ew.cw.tw.find("Music")->getComponent<PlaySoundController>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->_audioSource->isPlaying());
    // With the frame run by the load this makes 125 frames of 0.02 s, which is 2.5 s, half of the
    // five-second fade. The 126 frames further down bring it to 5.02 s, just past the end.
    ew.cw.tw.step(124);  // 2.5 s in
    EXPECT_NEAR(musicDb(ew.world()), -6.02f, 0.1f);
    ew.cw.tw.step(126);
    EXPECT_NEAR(musicDb(ew.world()), 0.0f, 1e-3f);

    music->StopGameMusic();
    ew.cw.tw.step(110);
    EXPECT_NEAR(musicDb(ew.world()), -80.0f, 0.01f);
    EXPECT_TRUE(music->_audioSource->isPlaying());  // inaudible, still playing
}

TEST(Fade, APausedFadeHoldsStillAndAZeroLengthFadeChangesNothing) {
    EconomyWorld ew(nullptr, true);
    musicGroup(ew.world())->setFloat("Volume", -80);
    ew.load("{}", kMusic);
    // Stops the fade about one second in, at a level that is neither silence nor full volume.
    // Holding still is then distinct from having finished.
    ew.cw.tw.step(50);
    FadeMixerGroup::SetPaused(ew.world(), true);
    const float held = musicDb(ew.world());
    ew.cw.tw.step(50);
    EXPECT_FLOAT_EQ(musicDb(ew.world()), held);

    auto* music = ew.cw.tw.find("Music")->getComponent<PlaySoundController>();
    // With no duration the fade out has no time to move the volume, so the level stays at held and
    // does not drop to silence.
    music->FadeOutDuration = 0;
    music->StopGameMusic();  // replaces the fade in, and ends at once
    ew.cw.tw.step(20);
    EXPECT_FLOAT_EQ(musicDb(ew.world()), held);
    // The pause is gone although the test did not call SetPaused again: it does not carry over
    // past the fade that replaced the paused one.
    EXPECT_FALSE(FadeMixerGroup::IsPaused(ew.world()));
}

TEST(Music, TheMusicSwitchStopsTheMusicWhenApplied) {
    EconomyWorld ew(nullptr, true);
    // The first argument sets fields on the managers' components, so the music is already muted
    // when the controller starts.
    ew.load(R"({"SoundManager": {"muteMusic": true}})", kMusic);
    auto* music = ew.cw.tw.find("Music")->getComponent<PlaySoundController>();
    EXPECT_FALSE(music->_audioSource->isPlaying());
    ew.sound().UnmuteMusic();
    // Makes the controller look at the switch again, and the music it had held back starts to
    // play.
    music->UpdateFromChange(std::nullopt);
    EXPECT_TRUE(music->_audioSource->isPlaying());
}

TEST(Clicks, OnlyButtonsPresentWhenTheSceneStartsClick) {
    EconomyWorld ew(nullptr, true);
    ew.load("{}", R"({"name": "Early", "components": {"Button": {}}},
                     {"name": "Clicks", "components": {"RegisterButtonsClickSound": {}}})");
    // Created after the scene has started, when the click sound has already been registered on the
    // buttons present.
    auto& late = ew.world().createObject("Late").addComponent<eng::Button>();
    eng::AudioSource& source = *ew.sound().audioSource;

    // The late button must be tried first. Once the other click has started the source, isPlaying
    // would be true whatever the late button did.
    late.onClick.invoke();
    EXPECT_FALSE(source.isPlaying());
    ew.cw.tw.find("Early")->getComponent<eng::Button>()->onClick.invoke();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clipName(), "menuClick");
}

TEST(Voices, PlayerVoicesPlayAtTheirObjectWhenSetAndIgnoreTheSoundSwitch) {
    EconomyWorld ew(nullptr, true);
    ew.load("{}", R"({"name": "Player", "components": {
        "AudioSource": {"playOnAwake": false},
        "AudioSourceManager": {"playerHit": "playerHit"}}})");
    // Sets the field only. Going through setMuteSounds would also pause the listener, which is a
    // different effect from the one tested here.
    ew.sound().mute = true;
    auto* voices = ew.cw.tw.find("Player")->getComponent<AudioSourceManager>();
    // The scene gives the component a playerHit clip and nothing else, so this call covers the
    // case of an unset clip.
    voices->PlayPlayerDies();  // no clip set: nothing
    EXPECT_EQ(ew.audio->mixer().playingCount(), 0);
    voices->PlayPlayerHit();
    // One voice plays even though the sound switch is off, so these voices do not go by
    // SoundManager's mute.
    EXPECT_EQ(ew.audio->mixer().playingCount(), 1);
}

}  // namespace
}  // namespace fm::test
