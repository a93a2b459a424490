/*
 * Chooses a level's music and ambience by stage and drives the ambience volume each frame. `awake`
 * picks the clips and silences the ambience, `start` sets it playing, and `update` raises its
 * level until the scenes manager reports a load, then lowers it. The music's fade is handed to the
 * PlaySoundController beside it.
 */
#include "world/StageAudio.h"

#include "base/assert.h"
#include "core/GameStage.h"
#include "core/ManagersRefs.h"
#include "core/ScenesManager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "world/PlaySoundController.h"

#include <algorithm>

namespace fm {

// Ids count from 1, so ids 1 to LevelsPerStage give stage 0 and the next id gives stage 1. A
// listed level with an id below 1 also counts as stage 0.
int StageAudio::stageOf(const std::vector<SimpleLevel>& levels, const std::string& sceneName) {
    for (const SimpleLevel& level : levels)
        if (level.SceneName == sceneName)
            return level.SceneID >= 1 ? (level.SceneID - 1) / GameStage::LevelsPerStage : 0;
    return -1;
}

// With three entries, stage 5 takes index 2 and stage -1 takes index 0. An empty list would make
// `count - 1` wrap round, hence the assertion.
std::size_t StageAudio::entryFor(int stage, std::size_t count) {
    FM_ASSERT(count > 0, "StageAudio::entryFor needs a list with at least one entry");
    return std::min(std::size_t(std::max(stage, 0)), count - 1);
}

// A stage set in the scene wins over the registry. Without a registry, or for a scene it does not
// list, the result is 0.
int StageAudio::findStage() {
    if (stage >= 0) return stage;
    ManagersRefs* refs = ManagersRefs::instance(world());
    ScenesManager* scenes = refs ? refs->manager<ScenesManager>() : nullptr;
    const eng::Scene* scene = gameObject().scene();
    if (!scenes || !scene) return 0;
    return std::max(stageOf(scenes->levels, scene->name()), 0);
}

void StageAudio::awake() {
    chosen_ = findStage();
    if (!music.empty())
        if (auto* source = getComponent<eng::AudioSource>())
            source->setClip(music[entryFor(chosen_, music.size())]);
    if (eng::AudioSource* amb = ambienceSource.get(); amb && !ambience.empty()) {
        amb->setClip(ambience[entryFor(chosen_, ambience.size())]);
        amb->loop = true;
        // The authored volume must be read before it is zeroed, since `update` scales it back up
        // from silence.
        ambienceVolume_ = amb->volume;
        amb->volume = 0;
    }
}

void StageAudio::start() {
    if (eng::AudioSource* amb = ambienceSource.get(); amb && amb->clip) amb->play();
}

// `leaving_` is never reset, so this runs once. The duration must be set before `StopGameMusic`,
// which passes its value to the fade.
void StageAudio::beginLeaving() {
    leaving_ = true;
    if (auto* music = getComponent<PlaySoundController>()) {
        music->FadeOutDuration = fadeOut;
        music->StopGameMusic();
    }
}

void StageAudio::update() {
    if (!leaving_) {
        ManagersRefs* refs = ManagersRefs::instance(world());
        ScenesManager* scenes = refs ? refs->manager<ScenesManager>() : nullptr;
        if (scenes && scenes->isLoading) beginLeaving();
    }
    eng::AudioSource* amb = ambienceSource.get();
    if (!amb) return;
    const float dt = eng::Time::deltaTime();
    // With a 0.02 s frame and a 2 s fade in, the level gains 0.01 a frame. The 1e-3 floor avoids
    // dividing by zero when a time is set to 0. Leaving halfway through the fade in starts down
    // from the level reached.
    const float fade =
        leaving_ ? -dt / std::max(fadeOut, 1e-3f) : dt / std::max(ambienceFadeIn, 1e-3f);
    ambienceLevel_ = std::clamp(ambienceLevel_ + fade, 0.0f, 1.0f);
    amb->volume = ambienceVolume_ * ambienceLevel_;
}

void StageAudio::describe(eng::TypeInfo<StageAudio>& t) {
    t.field("music", &StageAudio::music)
        .field("ambience", &StageAudio::ambience)
        .field("ambienceSource", &StageAudio::ambienceSource)
        .field("stage", &StageAudio::stage)
        .field("ambienceFadeIn", &StageAudio::ambienceFadeIn)
        .field("fadeOut", &StageAudio::fadeOut);
}

}  // namespace fm
