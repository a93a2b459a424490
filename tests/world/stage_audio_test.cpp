// Stage audio: the music loop and ambience bed a level gets from its stage, the switches that
// silence them, and their fade when the scene is left.
#include "core/ScenesManager.h"
#include "economy_world.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "world/PlaySoundController.h"
#include "world/StageAudio.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The object the level template carries; `extra` adds members to its StageAudio.
std::string stageAudioScene(const std::string& extra = "") {
    return R"({"objects": [{"name": "StageAudio", "components": {
        "AudioSource": {"loop": true, "playOnAwake": false, "outputAudioMixerGroup": "Music"},
        "PlaySoundController": {"_audioMixer": "Music", "FadeInDuration": 3},
        "StageAudio": {"music": ["meadowMusic", "forestMusic", "castleMusic"],
                       "ambience": ["meadowAmbience", "forestAmbience", "caveAmbience"],
                       "ambienceSource": "./Ambience:AudioSource")" +
           extra + R"(}},
        "children": [{"name": "Ambience", "components": {"AudioSource": {"volume": 0.5,
            "playOnAwake": false, "outputAudioMixerGroup": "Effects"}}}]}]})";
}

struct Level {
    explicit Level(const std::string& scene, const std::string& extra = "") : ew(nullptr, true) {
        ew.load();
        ew.cw.tw.loadScene(scene, stageAudioScene(extra));
        ew.cw.tw.step();
        eng::GameObject* o = ew.cw.tw.find("StageAudio");
        stageAudio = o->getComponent<StageAudio>();
        music = o->getComponent<eng::AudioSource>();
        ambience = stageAudio->ambienceSource.get();
    }
    float musicDb() {
        std::string error;
        float db = 0;
        ew.world().assets().load<eng::AudioMixer>("Music", error)->getFloat("Volume", db);
        return db;
    }
    EconomyWorld ew;
    StageAudio* stageAudio = nullptr;
    eng::AudioSource* music = nullptr;
    eng::AudioSource* ambience = nullptr;
};

TEST(StageAudio, LevelsAreGroupedIntoStagesByIdAndStagesPickTheirListEntry) {
    std::vector<SimpleLevel> levels(3);
    const std::pair<const char*, int> ids[] = {{"First", 1}, {"Ninth", 9}, {"Seventeenth", 17}};
    for (std::size_t i = 0; i < levels.size(); ++i)
        std::tie(levels[i].SceneName, levels[i].SceneID) = ids[i];
    const std::pair<const char*, int> stages[] = {
        {"First", 0}, {"Ninth", 1}, {"Seventeenth", 2}, {"MainScene", -1}};
    for (auto [scene, stage] : stages)
        EXPECT_EQ(StageAudio::stageOf(levels, scene), stage) << scene;
    const int entries[][3] = {{0, 3, 0}, {2, 3, 2}, {5, 3, 2}, {-1, 3, 0}, {1, 1, 0}};
    for (auto [stage, count, entry] : entries)
        EXPECT_EQ(StageAudio::entryFor(stage, std::size_t(count)), std::size_t(entry)) << stage;
}

// The game's registry: levels 1 to 8 are the meadow range, 9 to 16 the forest; a stage set
// by hand reaches the castle; a scene that is no level plays the first stage's.
TEST(StageAudio, EachLevelPlaysItsStagesMusicAndAmbience) {
    struct Row {
        const char* scene;
        const char* extra;
        int stage;
        const char* music;
        const char* ambience;
    } rows[] = {
        {"Level_1", "", 0, "meadowMusic", "meadowAmbience"},
        {"Level_8", "", 0, "meadowMusic", "meadowAmbience"},
        {"Cave_Spiders", "", 1, "forestMusic", "forestAmbience"},
        {"Mine_Cart", "", 1, "forestMusic", "forestAmbience"},
        {"Dungeon_Levers", "", 1, "forestMusic", "forestAmbience"},
        {"Level_1", R"(, "stage": 2)", 2, "castleMusic", "caveAmbience"},
        {"Showcase", "", 0, "meadowMusic", "meadowAmbience"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scene) + r.extra);
        Level level(r.scene, r.extra);
        EXPECT_EQ(level.stageAudio->chosenStage(), r.stage);
        EXPECT_EQ(level.music->clipName(), r.music);
        EXPECT_EQ(level.ambience->clipName(), r.ambience);
        EXPECT_TRUE(level.music->isPlaying());
        EXPECT_TRUE(level.ambience->isPlaying());
        EXPECT_TRUE(level.ambience->loop);
    }
}

TEST(StageAudio, TheSoundSwitchSilencesTheMusicAndTheMusicSwitchStopsIt) {
    {
        Level level("Level_1");
        level.ew.sound().setMuteSounds(true);
        EXPECT_TRUE(level.ew.audio->mixer().paused());  // nothing of the game is heard
        level.ew.sound().setMuteSounds(false);
        EXPECT_FALSE(level.ew.audio->mixer().paused());
    }
    Level level("Level_1");
    level.ew.sound().muteMusic = true;
    level.music->getComponent<PlaySoundController>()->UpdateFromChange(std::nullopt);
    EXPECT_FALSE(level.music->isPlaying());
    EXPECT_TRUE(level.ambience->isPlaying());  // the place still sounds
}

// Music fades in through its group; when a load begins both fade out with the screen fader.
TEST(StageAudio, MusicAndAmbienceFadeInAndOutWhenTheSceneIsLeft) {
    Level level("Level_1");
    level.ew.cw.tw.step(150);  // 3 s at 50 frames a second
    EXPECT_NEAR(level.musicDb(), 0.0f, 0.01f);
    EXPECT_NEAR(level.ambience->volume, 0.5f, 1e-4f);

    level.ew.cw.refs().manager<ScenesManager>()->isLoading = true;
    level.ew.cw.tw.step(2);
    EXPECT_GT(level.ambience->volume, 0.0f);
    EXPECT_LT(level.ambience->volume, 0.5f);
    level.ew.cw.tw.step(13);  // past the quarter second
    EXPECT_NEAR(level.musicDb(), -80.0f, 0.01f);
    EXPECT_EQ(level.ambience->volume, 0.0f);
}

}  // namespace
}  // namespace fm::test
